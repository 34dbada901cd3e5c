#pragma once

#include "KwExport.h"

#include <cstddef>

// The result record of a system-variable request: a chained record with a type code and a value
// that starts at byte 16.
struct CKwResultRecord {
  enum Type : short { kNone = 5000, kReal = 5001, kPoint = 5002, kShort = 5003, kString = 5005,
                      kLong = 5010 };
  CKwResultRecord* next = nullptr;
  short type = kNone;
  union {
    double real;
    double point[3];
    short shortValue;
    int longValue;
    const wchar_t* string;  // owned by the host; valid until the next request
  } value{};
};
static_assert(offsetof(CKwResultRecord, value) == 16,
              "the value of a result record lies at byte 16");

// The document's command-line input. Each request returns a KwStatus: kKwNormal with the answer
// stored, kKwNone when the user pressed Enter, kKwCancel when the user cancelled, kKwError when
// the request itself is wrong. Outside kKwNormal a real or angle is left as it was.
class KW_API CKwInput {
public:
  virtual ~CKwInput();
  // Fills *record (a CKwResultRecord) with the active drawing's system variable.
  virtual int GetSystemVariable(const wchar_t* name, void* record) = 0;
  // The keywords, separated by single blanks, for the next keyword request.
  virtual int SetKeywords(int flags, const wchar_t* keywords) = 0;
  // Leaves the answer in buffer, cut to capacity - 1 characters and always terminated (empty
  // when the user answered nothing or cancelled); nothing is written when capacity < 1.
  virtual int GetKeyword(const wchar_t* prompt, wchar_t* buffer, int capacity) = 0;
  virtual int GetReal(const wchar_t* prompt, double* value) = 0;
  // basePoint: three doubles or null; the angle in radians.
  virtual int GetAngle(const double* basePoint, const wchar_t* prompt, double* value) = 0;
};
