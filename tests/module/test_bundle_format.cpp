// The format version with which the real libKurvel.so registers its icon bundle. This program
// defines Qt's registration function itself and exports it (see CMakeLists.txt): a symbol of the
// executable wins over the library's at dynamic binding, so the module's registration passes
// through here on its way to Qt, as do those of the Qt libraries that the module brings in.
#include <gtest/gtest.h>

#include <QFile>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace {
std::vector<int> g_moduleVersions;  // of the registrations whose data lies in the module

bool liesInTheModule(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname)
    return false;
  const std::string module = KURVEL_MODULE_PATH;
  const std::string name = module.substr(module.rfind('/'));
  const std::string file = info.dli_fname;
  return file.size() >= name.size() && file.substr(file.size() - name.size()) == name;
}
}  // namespace

bool qRegisterResourceData(int version, const unsigned char* tree, const unsigned char* names,
                           const unsigned char* data) {
  using Register = bool (*)(int, const unsigned char*, const unsigned char*, const unsigned char*);
  static const auto qtsOwn = reinterpret_cast<Register>(dlsym(RTLD_NEXT, REPLACED_SYMBOL));
  if (liesInTheModule(data))
    g_moduleVersions.push_back(version);
  return qtsOwn && qtsOwn(version, tree, names, data);
}

namespace {

TEST(IconBundleFormat, isRegisteredWithFormatVersion2) {
  g_moduleVersions.clear();
  void* handle = dlopen(KURVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  EXPECT_EQ(g_moduleVersions, std::vector<int>{2});
  EXPECT_TRUE(QFile::exists(":/images/_resources/ok.png"));  // Qt's own registration still ran
  dlclose(handle);
}

}  // namespace
