/*
 * Supplies the base runtime-class machinery. Class descriptors are chained to their parents, and
 * the root descriptor is built lazily. Default casts, cloning, copying and comparison live here
 * for subclasses to override.
 */
#include "RxObject.h"
#include "RxModule.h"

OdRxClass::OdRxClass(const char* name, OdRxClass* parent) : m_name(name), m_parent(parent) {}

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
  // A class counts as derived from itself; a null class never matches.
  for (const OdRxClass* c = this; c; c = c->m_parent)
    if (c == other)
      return true;
  return false;
}

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc() {
  // Built on first use, so it exists before any static that asks for it.
  static OdRxClass s_class("OdRxObject", nullptr);
  return &s_class;
}

OdRxClass* OdRxObject::isA() const { return OdRxObject::desc(); }

OdRxObject* OdRxObject::queryX(const OdRxClass* rxClass) const {
  if (!isKindOf(rxClass))
    return nullptr;
  auto* self = const_cast<OdRxObject*>(this);
  // A successful cast adds a reference that the caller must release.
  self->addRef();
  return self;
}

OdRxObject* OdRxObject::x(const OdRxClass* rxClass) const {
  if (OdRxObject* object = queryX(rxClass))
    return object;
  // A null target class is named "?" in the message.
  throw OdError_NotThatKindOfClass(isA()->name(), rxClass ? rxClass->name() : "?");
}

// The base class reports a single reference whatever the actual use.
long OdRxObject::numRefs() const { return 1; }

OdRxObjectPtr OdRxObject::clone() const {
  throw OdError(eNotApplicable, std::string(isA()->name()) + " cannot be cloned");
}

void OdRxObject::copyFrom(const OdRxObject*) {
  throw OdError(eNotApplicable, std::string(isA()->name()) + " cannot be copied into");
}

OdRx::Ordering OdRxObject::comparedTo(const OdRxObject* other) const {
  // Only identity compares equal, so by default isEqualTo is true only for the same object.
  return other == this ? OdRx::kEqual : OdRx::kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const {
  return comparedTo(other) == OdRx::kEqual;
}

ODRX_DEFINE_MEMBERS(hx_OdRxModule, OdRxObject)
hx_OdRxModule::~hx_OdRxModule() = default;
