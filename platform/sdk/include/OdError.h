#pragma once

#include "OdPlatform.h"

#include <exception>
#include <string>

enum OdResult {
  eOk = 0,
  eNotThatKindOfClass,
  eWasErased,
  eNotOpenForWrite,
  eNullObjectId,
  eKeyNotFound,
  eInvalidInput,
  eNotApplicable,
  eNoDatabase,
  eNotInitializedYet,
  eLoadFailed,
  eInjectedFault,
  eDuplicateRecordName,
};

// The SDK's exception family. Every failure of an SDK or host operation travels as one of these.
class OD_API OdError : public std::exception {
public:
  explicit OdError(OdResult code);
  OdError(OdResult code, std::string description);
  ~OdError() override;

  OdResult code() const { return m_code; }
  const std::string& description() const { return m_description; }
  const char* what() const noexcept override { return m_description.c_str(); }

private:
  OdResult m_code;
  std::string m_description;
};

class OD_API OdError_NotThatKindOfClass : public OdError {
public:
  OdError_NotThatKindOfClass();
  OdError_NotThatKindOfClass(const char* fromClass, const char* toClass);
  ~OdError_NotThatKindOfClass() override;
};

// Assertions of the SDK: reported through a replaceable reporter (stderr by default); never fatal.
using OdAssertReporter = void (*)(const char* expression, const char* file, int line);
OD_API void OdAssert(const char* expression, const char* file, int line);
OD_API OdAssertReporter odSetAssertReporter(OdAssertReporter reporter);  // returns the previous one
