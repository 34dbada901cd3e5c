#pragma once

#include "OdAlloc.h"
#include "OdError.h"
#include "OdString.h"

#include <atomic>
#include <new>
#include <type_traits>

class OdRxObject;

// A run-time class description: a name and a parent, so that a derived class answers for its bases.
class OD_API OdRxClass {
public:
  OdRxClass(const char* name, OdRxClass* parent);
  const char* name() const { return m_name; }
  OdRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const OdRxClass* other) const;

private:
  const char* m_name;
  OdRxClass* m_parent;
};

enum OdRxObjMod { kOdRxObjAttach };

namespace OdRx {
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}

template <class T> class OdSmartPtr;

// Declares the class description members; ODRX_DEFINE_MEMBERS defines them in one .cpp file.
#define ODRX_DECLARE_MEMBERS(Class)                                                              \
public:                                                                                          \
  static OdRxClass* desc();                                                                      \
  OdRxClass* isA() const override;                                                               \
  static OdSmartPtr<Class> cast(const OdRxObject* object);

#define ODRX_DEFINE_MEMBERS(Class, Parent)                                                       \
  OdRxClass* Class::desc() {                                                                     \
    static OdRxClass s_class(#Class, Parent::desc());                                            \
    return &s_class;                                                                             \
  }                                                                                              \
  OdRxClass* Class::isA() const { return Class::desc(); }                                        \
  OdSmartPtr<Class> Class::cast(const OdRxObject* object) {                                      \
    return OdSmartPtr<Class>(object && object->isKindOf(Class::desc())                           \
                                 ? static_cast<const Class*>(object)                             \
                                 : nullptr);                                                     \
  }

// The root of every SDK object: intrusive reference counting and run-time class identity.
class OD_API OdRxObject {
public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) = delete;
  OdRxObject& operator=(const OdRxObject&) = delete;
  virtual ~OdRxObject();

  static OdRxClass* desc();
  // This object with one more reference when it is of the class (or derived from it), else null.
  virtual OdRxObject* queryX(const OdRxClass* rxClass) const;
  // As queryX, but throws OdError_NotThatKindOfClass instead of returning null.
  virtual OdRxObject* x(const OdRxClass* rxClass) const;
  virtual OdRxClass* isA() const;
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual long numRefs() const;
  // Copying and comparing values; an object that has no value semantics refuses the copies
  // (eNotApplicable) and equals only itself.
  virtual OdSmartPtr<OdRxObject> clone() const;
  virtual void copyFrom(const OdRxObject* source);
  virtual OdRx::Ordering comparedTo(const OdRxObject* other) const;
  virtual bool isEqualTo(const OdRxObject* other) const;

  bool isKindOf(const OdRxClass* rxClass) const { return rxClass && isA()->isDerivedFrom(rxClass); }
};

// Intrusive smart pointer. Constructing from an object of another class casts it: a null object
// stays null, an object that is not of T's class throws OdError_NotThatKindOfClass.
template <class T> class OdSmartPtr {
public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  template <class U> OdSmartPtr(const U* object) { assign(object); }
  template <class U> OdSmartPtr(const U* object, OdRxObjMod) { attach(object); }
  OdSmartPtr(const OdSmartPtr& other) { assign(other.get()); }
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  template <class U> OdSmartPtr(const OdSmartPtr<U>& other) { assign(other.get()); }
  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(const OdSmartPtr& other) {
    OdSmartPtr copy(other);
    swap(copy);
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
    OdSmartPtr moved(std::move(other));
    swap(moved);
    return *this;
  }
  template <class U> OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
    OdSmartPtr copy(other);
    swap(copy);
    return *this;
  }
  OdSmartPtr& operator=(std::nullptr_t) {
    release();
    return *this;
  }

  void release() {
    if (m_object) {
      T* object = m_object;
      m_object = nullptr;
      object->release();
    }
  }
  T* detach() {
    T* object = m_object;
    m_object = nullptr;
    return object;
  }
  void swap(OdSmartPtr& other) noexcept { std::swap(m_object, other.m_object); }

  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  bool isNull() const { return m_object == nullptr; }
  explicit operator bool() const { return m_object != nullptr; }

private:
  template <class U> static T* convert(const U* object) {
    if (!object)
      return nullptr;
    if constexpr (std::is_convertible_v<U*, T*>) {
      return const_cast<T*>(static_cast<const T*>(object));
    } else {
      const OdRxObject* rx = object;
      if (!rx->isKindOf(T::desc()))
        throw OdError_NotThatKindOfClass(rx->isA()->name(), T::desc() ? T::desc()->name() : "?");
      return const_cast<T*>(static_cast<const T*>(rx));
    }
  }
  template <class U> void assign(const U* object) {
    m_object = convert(object);
    if (m_object)
      m_object->addRef();
  }
  template <class U> void attach(const U* object) {
    try {
      m_object = convert(object);
    } catch (...) {
      if (object)
        const_cast<U*>(object)->release();
      throw;
    }
  }

  T* m_object = nullptr;
};

template <class T, class U> bool operator==(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b) {
  return static_cast<const OdRxObject*>(a.get()) == static_cast<const OdRxObject*>(b.get());
}

using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

// Reference counting over any OdRxObject class, with memory from the SDK allocator.
template <class T, class TInterface = T> class OdRxObjectImpl : public T {
public:
  template <class... Args> explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...) {}

  static OdSmartPtr<TInterface> createObject() {
    return OdSmartPtr<TInterface>(static_cast<TInterface*>(new OdRxObjectImpl), kOdRxObjAttach);
  }

  void addRef() override { ++m_nRefCounter; }
  void release() override {
    if (m_nRefCounter.load() <= 0)
      OdAssert("(m_nRefCounter > 0)", "RxObjectImpl", 92);
    if (m_nRefCounter.fetch_sub(1) == 1)
      delete this;
  }
  long numRefs() const override { return m_nRefCounter.load(); }
  // Sets the count as it stands, so that tests can reach a release the count does not allow.
  void setNumRefs(OdInt32 count) { m_nRefCounter = count; }

  static void* operator new(std::size_t size) {
    if (void* p = odrxAlloc(size))
      return p;
    throw std::bad_alloc();
  }
  static void operator delete(void* p) { odrxFree(p); }

private:
  std::atomic<OdInt32> m_nRefCounter{1};
};
