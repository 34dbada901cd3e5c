#pragma once

#include "RxObject.h"

// The base of every dynamically loaded SDK module.
class OD_API hx_OdRxModule : public OdRxObject {
  ODRX_DECLARE_MEMBERS(hx_OdRxModule)
public:
  ~hx_OdRxModule() override;
  virtual void* sysData() = 0;
  virtual void deleteModule() = 0;
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  virtual OdString moduleName() const = 0;
};
using OdRxModule = hx_OdRxModule;

// The module object that a library instantiates on its own module class: a lock count, the
// loader's system data and a copy of the module name. Its memory comes from the SDK allocator.
// A library defines deleteModule for its instantiation, so that it can forget its singleton first.
template <class T, class TInterface = T> class OdRxMacModule : public T {
public:
  static TInterface* createModule(void* sysData, const OdString& name) {
    void* memory = odrxAlloc(sizeof(OdRxMacModule));
    if (!memory)
      throw std::bad_alloc();
    try {
      return new (memory) OdRxMacModule(sysData, name);
    } catch (...) {
      odrxFree(memory);
      throw;
    }
  }

  void addRef() override { ++m_nLockCount; }
  void release() override {
    if (m_nLockCount.load() == 0)
      OdAssert("m_nLockCount", "RxDynamicModule", 272);
    --m_nLockCount;
  }
  long numRefs() const override { return m_nLockCount.load(); }
  void* sysData() override { return m_pSysData; }
  void deleteModule() override;
  OdString moduleName() const override { return m_moduleName; }

  static void operator delete(void* p) { odrxFree(p); }

private:
  OdRxMacModule(void* sysData, const OdString& name) : m_pSysData(sysData), m_moduleName(name) {}

  std::atomic<OdInt32> m_nLockCount{0};
  void* m_pSysData;
  OdString m_moduleName;
};
