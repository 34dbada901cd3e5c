/*
 * Provides three filers and the value formatting they share. The save filer appends each filed
 * value to a list for its type. The restore filer reads each list from its start in the same
 * order, so a restore works only if the object files the same fields in the same sequence as when
 * it was saved. The dump filer turns each field into text under its name, and the formatting
 * helpers also feed the database snapshot. Free functions run a filer over an object and return
 * what it collected.
 */
#include "DbInternals.h"

#include <cstdio>

OdDbFiler::~OdDbFiler() = default;

// A null id prints as "null", and any other id as '#' plus its handle in hex. For example, handle
// 26 gives "#1a". 24 chars fit '#', 16 hex digits and the terminator.
std::string odDbFormatValue(const OdDbObjectId& id) {
  if (id.isNull())
    return "null";
  char text[24];
  std::snprintf(text, sizeof text, "#%llx", static_cast<unsigned long long>(id.handle()));
  return text;
}

namespace {
class SaveFiler : public OdDbFiler {
public:
  OdDbSavedState state;

  void field(const char*, bool& value) override { state.bools.push_back(value); }
  void field(const char*, int& value) override { state.ints.push_back(value); }
  void field(const char*, double& value) override { state.doubles.push_back(value); }
  void field(const char*, OdString& value) override { state.strings.push_back(value); }
  void field(const char*, OdDbObjectId& value) override { state.ids.push_back(value); }
  void field(const char*, std::vector<OdDbObjectId>& value) override {
    state.idLists.push_back(value);
  }
};

class RestoreFiler : public OdDbFiler {
public:
  explicit RestoreFiler(const OdDbSavedState& state) : m_state(state) {}

  // Each type has its own cursor. at() throws std::out_of_range if the object files more values of
  // a type than were saved.
  void field(const char*, bool& value) override { value = m_state.bools.at(m_bools++); }
  void field(const char*, int& value) override { value = m_state.ints.at(m_ints++); }
  void field(const char*, double& value) override { value = m_state.doubles.at(m_doubles++); }
  void field(const char*, OdString& value) override { value = m_state.strings.at(m_strings++); }
  void field(const char*, OdDbObjectId& value) override { value = m_state.ids.at(m_ids++); }
  void field(const char*, std::vector<OdDbObjectId>& value) override {
    value = m_state.idLists.at(m_idLists++);
  }

private:
  // The state is held by reference, so it must outlive the filer.
  const OdDbSavedState& m_state;
  std::size_t m_bools = 0, m_ints = 0, m_doubles = 0, m_strings = 0, m_ids = 0, m_idLists = 0;
};

class DumpFiler : public OdDbFiler {
public:
  std::map<std::string, std::string> properties;

  // A field filed twice under one name keeps only the value filed last.
  void field(const char* name, bool& value) override {
    properties[name] = value ? "true" : "false";
  }
  void field(const char* name, int& value) override { properties[name] = std::to_string(value); }
  void field(const char* name, double& value) override {
    properties[name] = odDbFormatValue(value);
  }
  void field(const char* name, OdString& value) override {
    properties[name] = odDbFormatValue(value);
  }
  void field(const char* name, OdDbObjectId& value) override { properties[name] = odDbFormatValue(value); }
  void field(const char* name, std::vector<OdDbObjectId>& value) override {
    std::string text = "[";
    for (const OdDbObjectId& id : value)
      text += (text.size() > 1 ? ", " : "") + odDbFormatValue(id);
    properties[name] = text + "]";
  }
};
}  // namespace

std::string odDbFormatValue(double value) {
  char text[32];
  // 17 significant digits are enough for the text to read back as the same double. For example,
  // 2.5 prints as "2.5".
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string odDbFormatValue(const OdString& value) {
  std::string text = "\"";
  // Quotes and backslashes get a backslash in front. For example, a"b becomes "a\"b" with its
  // surrounding quotes.
  for (const char* c = value; *c; ++c) {
    if (*c == '"' || *c == '\\')
      text += '\\';
    text += *c;
  }
  return text + "\"";
}

OdDbSavedState odDbSaveState(OdDbObject* object) {
  SaveFiler filer;
  OdDbObjectInternals::file(object, filer);
  return std::move(filer.state);
}

std::size_t odDbStateBytes(const OdDbSavedState& state) {
  // Counts only the payload of each list, with a string taking its length in wchar_t units. Vector
  // overhead is not included.
  std::size_t bytes = state.bools.size() * sizeof(bool) + state.ints.size() * sizeof(int) +
                      state.doubles.size() * sizeof(double) +
                      state.ids.size() * sizeof(OdDbObjectId);
  for (const OdString& text : state.strings)
    bytes += static_cast<std::size_t>(text.getLength()) * sizeof(wchar_t);
  for (const std::vector<OdDbObjectId>& ids : state.idLists)
    bytes += ids.size() * sizeof(OdDbObjectId);
  return bytes;
}

void odDbRestoreState(OdDbObject* object, const OdDbSavedState& state) {
  RestoreFiler filer(state);
  OdDbObjectInternals::file(object, filer);
}

std::map<std::string, std::string> odDbDumpState(OdDbObject* object) {
  DumpFiler filer;
  OdDbObjectInternals::file(object, filer);
  return std::move(filer.properties);
}
