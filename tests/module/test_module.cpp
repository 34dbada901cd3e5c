// The module's frame as the host meets it: the real libKurvel.so, loaded and unloaded per test.
#include "CKwCommand.h"
#include "CKwDocument.h"
#include "CommandModule.h"
#include "CommandWrapper.h"
#include "ModuleLoader.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// Only a pointer type is needed: the factory is reached through its exported functions, never
// through its definition.
class CommandFactory;

namespace {

// Assertion reports of the SDK, collected instead of printed.
std::vector<std::string> g_asserts;
// Records each report as "expression@file:line", e.g. "m_nLockCount@RxDynamicModule:272", so tests
// can compare the exact list.
void collectAssert(const char* expression, const char* file, int line) {
  g_asserts.push_back(std::string(expression) + "@" + file + ":" + std::to_string(line));
}

// Maps the module on its own (no start-up) so each test sees a fresh library.
class ModuleFrame : public ::testing::Test {
protected:
  void SetUp() override {
    g_asserts.clear();
    // Installed before the library is opened, so reports made while it loads are also collected;
    // TearDown puts the previous reporter back last.
    m_previousReporter = odSetAssertReporter(collectAssert);
    m_handle = dlopen(KURVEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_handle, nullptr) << dlerror();
    // Tests look at the journal, so it starts with only the changes the test itself makes.
    odedRegCmds()->clearJournal();
  }
  void TearDown() override {
    // The controls a test may have changed are restored before the library is closed, because
    // closing removes the module's commands and that needs a command stack and working
    // allocations.
    OdEdControl::setCommandStackAvailable(true);
    OdAllocControl::failAllocation(0);
    // A test may have closed the library itself and set the handle to null.
    if (m_handle)
      dlclose(m_handle);
    odSetAssertReporter(m_previousReporter);
  }

  // Looks up an exported symbol and casts it to F; a missing symbol is reported as a failure and
  // comes back null.
  template <class F> F entry(const char* name) {
    void* symbol = dlsym(m_handle, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<F>(symbol);
  }
  OdRxModule* createModule(void* sysData, const wchar_t* name) {
    return entry<OdRxModule* (*)(void*, const wchar_t*)>("odrxCreateModuleObject")(sysData, name);
  }
  void deleteModuleObject() { entry<void (*)()>("_Z18deleteModuleObjectv")(); }

  // Non-virtual members are called as plain functions taking the object first.
  CommandFactory* factory() { return entry<CommandFactory* (*)()>("_ZN14CommandFactory8instanceEv")(); }
  // Registers a command in the group "TESTS" with flags 0, using globalName as both the global and
  // the local name.
  void addCommand(const wchar_t* globalName, CommandFunction body, OdInt32 helpId = 1) {
    using Add = void (*)(CommandFactory*, const OdString&, const OdString&, const OdString&,
                         OdUInt32, OdInt32, CommandFunction);
    entry<Add>("_ZN14CommandFactory10addCommandERK8OdStringS2_S2_jiPFvvE")(
        factory(), OdString(L"TESTS"), OdString(globalName), OdString(globalName), 0, helpId, body);
  }
  void removeCommands() {
    entry<void (*)(CommandFactory*)>("_ZN14CommandFactory14removeCommandsEv")(factory());
  }
  // Null when no command of that name is registered or when it is not a CKwCommand.
  CKwCommand* registered(const wchar_t* name) {
    return dynamic_cast<CKwCommand*>(odedRegCmds()->lookupCmd(OdString(name)).get());
  }

  void* m_handle = nullptr;
  OdAssertReporter m_previousReporter = nullptr;
};

TEST_F(ModuleFrame, reportsApiVersion4320WhateverTheVariablesHeld) {
  // Each variable starts at 7, so the check shows that all four are written.
  int version[4] = {7, 7, 7, 7};
  entry<void (*)(int&, int&, int&, int&)>("odrxGetAPIVersion")(version[0], version[1], version[2],
                                                                version[3]);
  EXPECT_EQ(std::vector<int>(version, version + 4), (std::vector<int>{4, 3, 2, 0}));
}

TEST_F(ModuleFrame, keepsOneModuleObjectUntilItIsDeleted) {
  int sysData = 0;
  OdRxModule* first = createModule(&sysData, L"Kurvel");
  // A second call returns the same object, whatever its arguments; the name and sysData given on
  // the first call are kept.
  EXPECT_EQ(createModule(nullptr, L"Other"), first);
  EXPECT_EQ(first->moduleName(), OdString(L"Kurvel"));
  EXPECT_EQ(first->sysData(), &sysData);
  // Creating the module object takes no reference on it.
  EXPECT_EQ(first->numRefs(), 0);

  first->deleteModule();
  // After deleteModule the next call creates a fresh object that takes the new name.
  OdRxModule* second = createModule(nullptr, L"Renamed");
  EXPECT_EQ(second->moduleName(), OdString(L"Renamed"));
  EXPECT_EQ(second->numRefs(), 0);
  second->deleteModule();
}

TEST_F(ModuleFrame, deleteModuleObjectForgetsTheObjectWithoutDeletingIt) {
  OdRxModule* first = createModule(nullptr, L"Kurvel");
  // The first object is only forgotten: the next create makes a new one, and the first must still
  // be deleted through its own deleteModule.
  deleteModuleObject();
  OdRxModule* second = createModule(nullptr, L"Kurvel");
  EXPECT_NE(second, first);
  EXPECT_EQ(first->moduleName(), OdString(L"Kurvel"));  // still alive
  first->deleteModule();
  second->deleteModule();
}

TEST_F(ModuleFrame, lockCountReportsAReleaseBelowZeroAndStillDecrements) {
  OdRxModule* module = createModule(nullptr, L"Kurvel");
  module->addRef();
  module->addRef();
  module->release();
  // Two references taken and two given back leave 0 with no report.
  module->release();
  EXPECT_EQ(module->numRefs(), 0);
  EXPECT_TRUE(g_asserts.empty());
  // The third release goes below zero: it is reported exactly once, and the count still drops to
  // -1.
  module->release();
  EXPECT_EQ(g_asserts, std::vector<std::string>{"m_nLockCount@RxDynamicModule:272"});
  EXPECT_EQ(module->numRefs(), -1);
  module->deleteModule();
}

TEST_F(ModuleFrame, moduleObjectCreationReportsAnAllocatorThatYieldsNothing) {
  // The next allocation fails; creation must pass the failure on as std::bad_alloc and hold no
  // object, so the following call creates one.
  OdAllocControl::failAllocation(1);
  EXPECT_THROW(createModule(nullptr, L"Kurvel"), std::bad_alloc);
  OdRxModule* module = createModule(nullptr, L"Kurvel");  // the next call tries again
  ASSERT_NE(module, nullptr);
  module->deleteModule();
}

TEST_F(ModuleFrame, initAppRegistersCurvedTextAndUninitAppRemovesIt) {
  OdRxModule* module = createModule(nullptr, L"Kurvel");
  module->initApp();
  CKwCommand* command = registered(L"CURVEDTEXT");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->groupName(), OdString(L"*GLOBAL"));
  EXPECT_EQ(command->globalName(), OdString(L"_CURVEDTEXT"));
  EXPECT_EQ(command->localName(), OdString(L"CURVEDTEXT"));
  EXPECT_EQ(command->flags(), 2);
  EXPECT_EQ(command->GetHelpId(), 9103);
  // The module's help id and flags are compared as they stand.
  EXPECT_EQ(command->numRefs(), 2);  // the registry's and the stack's
  // Only CURVEDTEXT is registered by initApp.
  EXPECT_EQ(registered(L"RTEXT"), nullptr);

  module->uninitApp();
  EXPECT_EQ(registered(L"CURVEDTEXT"), nullptr);
  module->deleteModule();
}

TEST_F(ModuleFrame, initAppTwiceRegistersTwoCommandsRemovedFirstFirst) {
  OdRxModule* module = createModule(nullptr, L"Kurvel");
  module->initApp();
  // Each initApp adds its own command; the single uninitApp below removes both, in the order they
  // were added.
  module->initApp();
  module->uninitApp();
  EXPECT_EQ(odedRegCmds()->journal(),
            (std::vector<std::string>{"add _CURVEDTEXT", "add _CURVEDTEXT", "remove _CURVEDTEXT",
                                      "remove _CURVEDTEXT"}));
  module->deleteModule();
}

TEST_F(ModuleFrame, removeCommandsTakesCommandsOffInTheOrderOfRegistration) {
  addCommand(L"FIRST", [] {});
  addCommand(L"SECOND", [] {});
  addCommand(L"THIRD", [] {});
  odedRegCmds()->clearJournal();
  removeCommands();
  EXPECT_EQ(odedRegCmds()->journal(),
            (std::vector<std::string>{"remove FIRST", "remove SECOND", "remove THIRD"}));
  const std::size_t requests = OdEdControl::commandStackRequests();
  // The stack request count shows the second call did nothing.
  removeCommands();  // the list is empty now: the stack is not asked for
  EXPECT_EQ(OdEdControl::commandStackRequests(), requests);
}

TEST_F(ModuleFrame, uninitAppBeforeInitAppAsksNothingOfTheSdk) {
  OdRxModule* module = createModule(nullptr, L"Kurvel");
  const std::size_t requests = OdEdControl::commandStackRequests();
  module->uninitApp();
  EXPECT_EQ(OdEdControl::commandStackRequests(), requests);
  module->deleteModule();
}

// With no command stack, addCommand must destroy the new command at once: the instance count does
// not change and nothing is registered.
TEST_F(ModuleFrame, withoutACommandStackTheNewCommandIsDestroyedAtOnce) {
  OdEdControl::setCommandStackAvailable(false);
  const int commands = CKwCommand::instances();
  addCommand(L"LOST", [] {});
  EXPECT_EQ(CKwCommand::instances(), commands);
  OdEdControl::setCommandStackAvailable(true);
  EXPECT_EQ(registered(L"LOST"), nullptr);
  const std::size_t requests = OdEdControl::commandStackRequests();
  removeCommands();  // nothing was kept
  EXPECT_EQ(OdEdControl::commandStackRequests(), requests);
}

TEST_F(ModuleFrame, theModulesOwnNewReachesTheSdkAllocator) {
  const std::size_t attempts = OdAllocControl::attempts();
  addCommand(L"COUNTED", [] {});
  // The command object, and the registry list's storage through the module's global operator new.
  EXPECT_GE(OdAllocControl::attempts() - attempts, 2u);
  removeCommands();
}

// The eight allocation operators, each called by its exported name in the loaded module.
struct AllocationOperator {
  const char* name;
  const char* symbol;
  enum Kind { kNew, kNothrowNew, kDelete, kNothrowDelete } kind;
};

void PrintTo(const AllocationOperator& op, std::ostream* out) { *out << op.name; }

class AllocationOperators : public ModuleFrame,
                            public ::testing::WithParamInterface<AllocationOperator> {};

// New forms allocate 16 bytes and free them with odrxFree, which must count one allocation
// attempt; then, with one failure armed, the throwing forms raise std::bad_alloc and the nothrow
// forms return null. Delete forms free one block from odrxAlloc, which must count one free, and
// then free null.
TEST_P(AllocationOperators, reachTheSdkAllocator) {
  const AllocationOperator& op = GetParam();
  void* symbol = dlsym(m_handle, op.symbol);
  ASSERT_NE(symbol, nullptr) << op.symbol;
  const std::size_t attempts = OdAllocControl::attempts();
  const std::size_t frees = OdAllocControl::frees();
  const std::size_t freeCalls = OdAllocControl::freeCalls();
  switch (op.kind) {
  case AllocationOperator::kNew: {
    auto allocate = reinterpret_cast<void* (*)(std::size_t)>(symbol);
    odrxFree(allocate(16));
    EXPECT_EQ(OdAllocControl::attempts() - attempts, 1u);
    OdAllocControl::failAllocation(1);
    EXPECT_THROW(allocate(16), std::bad_alloc);
    break;
  }
  case AllocationOperator::kNothrowNew: {
    auto allocate = reinterpret_cast<void* (*)(std::size_t, const std::nothrow_t&)>(symbol);
    odrxFree(allocate(16, std::nothrow));
    EXPECT_EQ(OdAllocControl::attempts() - attempts, 1u);
    OdAllocControl::failAllocation(1);
    EXPECT_EQ(allocate(16, std::nothrow), nullptr);
    break;
  }
  case AllocationOperator::kDelete: {
    auto release = reinterpret_cast<void (*)(void*)>(symbol);
    release(odrxAlloc(16));
    EXPECT_EQ(OdAllocControl::frees() - frees, 1u);
    release(nullptr);
    break;
  }
  case AllocationOperator::kNothrowDelete: {
    auto release = reinterpret_cast<void (*)(void*, const std::nothrow_t&)>(symbol);
    release(odrxAlloc(16), std::nothrow);
    EXPECT_EQ(OdAllocControl::frees() - frees, 1u);
    release(nullptr, std::nothrow);
    break;
  }
  }
  // One odrxFree call in every case: the one real free. A failed allocation frees nothing, and a
  // null pointer given to a delete form must not reach odrxFree.
  EXPECT_EQ(OdAllocControl::freeCalls() - freeCalls, 1u) << "a null pointer reached odrxFree";
}

INSTANTIATE_TEST_SUITE_P(
    EightForms, AllocationOperators,
    ::testing::Values(
        AllocationOperator{"new", "_Znwm", AllocationOperator::kNew},
        AllocationOperator{"arrayNew", "_Znam", AllocationOperator::kNew},
        AllocationOperator{"nothrowNew", "_ZnwmRKSt9nothrow_t", AllocationOperator::kNothrowNew},
        AllocationOperator{"nothrowArrayNew", "_ZnamRKSt9nothrow_t",
                           AllocationOperator::kNothrowNew},
        AllocationOperator{"delete", "_ZdlPv", AllocationOperator::kDelete},
        AllocationOperator{"arrayDelete", "_ZdaPv", AllocationOperator::kDelete},
        AllocationOperator{"nothrowDelete", "_ZdlPvRKSt9nothrow_t",
                           AllocationOperator::kNothrowDelete},
        AllocationOperator{"nothrowArrayDelete", "_ZdaPvRKSt9nothrow_t",
                           AllocationOperator::kNothrowDelete}),
    [](const auto& info) { return std::string(info.param.name); });

// What the host answers when Execute asks for the document and its editor.
enum class HostAnswer { kEditor, kNoEditor, kNoDocument, kDocumentThrows, kEditorThrows };

// Answers as the HostAnswer says. A document with an editor returns the address of its own field
// as the editor: only its being non-null is looked at by these cases, so nothing may call through
// it.
class FakeDocument : public CKwDocument {
public:
  explicit FakeDocument(HostAnswer answer) : m_answer(answer) {}
  CKwDatabase* GetDatabase() const override { return nullptr; }
  CKwEditor* GetEditor() const override {
    if (m_answer == HostAnswer::kEditorThrows)
      throw OdError(eNotApplicable, "The document cannot give its editor");
    const bool hasEditor = m_answer == HostAnswer::kEditor;
    return hasEditor ? reinterpret_cast<CKwEditor*>(const_cast<HostAnswer*>(&m_answer)) : nullptr;
  }
  CKwInput* GetInput() const override { return nullptr; }
  CKwSelectionSet* CreateSelectionSet(int, int) override { return nullptr; }
  QWidget* GetMainWidget() const override { return nullptr; }

private:
  HostAnswer m_answer;
};

// Throws from GetDocument, returns null, or hands out its own FakeDocument, as the HostAnswer
// says.
class FakeContext : public CKwCommandContext {
public:
  explicit FakeContext(HostAnswer answer) : m_answer(answer), m_document(answer) {}
  CKwDocument* GetDocument() const override {
    if (m_answer == HostAnswer::kDocumentThrows)
      throw std::runtime_error("The host cannot give the document");
    return m_answer == HostAnswer::kNoDocument ? nullptr : const_cast<FakeDocument*>(&m_document);
  }

private:
  HostAnswer m_answer;
  FakeDocument m_document;
};

// Counts how often a command body ran; each case sets it to 0 first.
int g_bodyRuns = 0;

// status is what Execute must return, and runs is how often the body must have run.
struct ExecuteCase {
  const char* name;
  HostAnswer host;
  CommandFunction body;
  int status;
  int runs;
};

void PrintTo(const ExecuteCase& c, std::ostream* out) { *out << c.name; }

class ExecuteStatus : public ModuleFrame, public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(ExecuteStatus, turnsTheOutcomeOfTheBodyIntoAStatus) {
  const ExecuteCase& c = GetParam();
  g_bodyRuns = 0;
  addCommand(L"PROBE", c.body);
  FakeContext context(c.host);
  EXPECT_EQ(registered(L"PROBE")->Execute(&context), c.status);
  EXPECT_EQ(g_bodyRuns, c.runs);
  removeCommands();
}

// When the host cannot give a document or an editor, the body never runs; when the body throws
// anything, it ran once. Every failure gives -5001 and a normal run gives 5100.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ExecuteStatus,
    ::testing::Values(
        ExecuteCase{"normalBody", HostAnswer::kEditor, [] { ++g_bodyRuns; }, 5100, 1},
        ExecuteCase{"noDocument", HostAnswer::kNoDocument, [] { ++g_bodyRuns; }, -5001, 0},
        ExecuteCase{"documentWithoutEditor", HostAnswer::kNoEditor, [] { ++g_bodyRuns; }, -5001,
                    0},
        ExecuteCase{"gettingTheDocumentThrows", HostAnswer::kDocumentThrows,
                    [] { ++g_bodyRuns; }, -5001, 0},
        ExecuteCase{"gettingTheEditorThrows", HostAnswer::kEditorThrows, [] { ++g_bodyRuns; },
                    -5001, 0},
        ExecuteCase{"bodyThrowsOdError", HostAnswer::kEditor,
                    [] { ++g_bodyRuns; throw OdError_NotThatKindOfClass(); }, -5001, 1},
        ExecuteCase{"bodyThrowsAnythingElse", HostAnswer::kEditor,
                    [] { ++g_bodyRuns; throw 42; }, -5001, 1},
        ExecuteCase{"bodyRunsOutOfMemory", HostAnswer::kEditor,
                    [] { ++g_bodyRuns; throw std::bad_alloc(); }, -5001, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleFrame, setCommandReplacesAllSixValues) {
  addCommand(L"OLD", [] {}, 1);
  CKwCommand* command = registered(L"OLD");
  using Set = void (*)(CKwCommand*, const OdString&, const OdString&, const OdString&, OdUInt32,
                       OdInt32, CommandFunction);
  // Called as a plain function with the command first. Running the command afterwards shows that
  // the body was replaced too.
  entry<Set>("_ZN14CommandWrapper11set_commandERK8OdStringS2_S2_jiPFvvE")(
      command, OdString(L"NEWGROUP"), OdString(L"_NEWNAME"), OdString(L"NEWNAME"), 7, 42,
      [] { ++g_bodyRuns; });
  EXPECT_EQ(command->groupName(), OdString(L"NEWGROUP"));
  EXPECT_EQ(command->globalName(), OdString(L"_NEWNAME"));
  EXPECT_EQ(command->localName(), OdString(L"NEWNAME"));
  EXPECT_EQ(command->flags(), 7);
  EXPECT_EQ(command->GetHelpId(), 42);
  g_bodyRuns = 0;
  FakeContext context(HostAnswer::kEditor);
  EXPECT_EQ(command->Execute(&context), 5100);
  EXPECT_EQ(g_bodyRuns, 1);
  removeCommands();
}

TEST_F(ModuleFrame, aCommandObjectReleasedBelowZeroIsReported) {
  addCommand(L"COUNTED", [] {});
  auto* command = static_cast<CommandWrapper*>(registered(L"COUNTED"));
  const int commands = CKwCommand::instances();
  // Forcing the count to 0 makes the next release go below zero: it must be reported, leave the
  // count at -1 and destroy nothing.
  command->setNumRefs(0);  // as if every reference had been given back already
  command->release();
  ASSERT_EQ(CKwCommand::instances(), commands);  // not destroyed
  EXPECT_EQ(g_asserts, std::vector<std::string>{"(m_nRefCounter > 0)@RxObjectImpl:92"});
  EXPECT_EQ(command->numRefs(), -1);

  // With two references again, the two releases in removeCommands destroy the command, which drops
  // the instance count by one, and add no report.
  command->setNumRefs(2);  // the registry's and the stack's again: both go without a report
  removeCommands();
  EXPECT_EQ(CKwCommand::instances(), commands - 1);
  EXPECT_EQ(g_asserts.size(), 1u);
}

TEST_F(ModuleFrame, unloadingWithoutUninitAppRemovesTheCommandsFirstRegisteredFirst) {
  addCommand(L"FIRST", [] {});
  addCommand(L"SECOND", [] {});
  odedRegCmds()->clearJournal();
  // Closing the library without uninitApp still removes its commands, in the order they were
  // registered.
  dlclose(m_handle);
  // Set to null so that TearDown does not close the library a second time.
  m_handle = nullptr;
  EXPECT_EQ(odedRegCmds()->journal(), (std::vector<std::string>{"remove FIRST", "remove SECOND"}));
  EXPECT_EQ(registered(L"FIRST"), nullptr);
}

TEST_F(ModuleFrame, removeCommandsWithoutACommandStackKeepsThemForALaterCall) {
  addCommand(L"KEPT", [] {});
  odedRegCmds()->clearJournal();
  OdEdControl::setCommandStackAvailable(false);
  // With no stack, removeCommands keeps the command registered and holding both of its references,
  // so a later call can remove it.
  removeCommands();
  OdEdControl::setCommandStackAvailable(true);
  EXPECT_EQ(registered(L"KEPT")->numRefs(), 2);  // the registry's and the stack's
  removeCommands();
  // The later call removes the command exactly once.
  EXPECT_EQ(odedRegCmds()->journal(), std::vector<std::string>{"remove KEPT"});
}

// The slot of a virtual operation in its class's table. Under the Itanium C++ ABI a pointer to a
// virtual member function holds one plus the slot's byte offset; the destructor takes slots 0, 1.
template <class Member> std::size_t slotOf(Member member) {
  // Under that ABI, a pointer to member function is two words: the function part and the
  // adjustment of the object pointer.
  static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t offsetPlusOne = 0;
  std::memcpy(&offsetPlusOne, &member, sizeof offsetPlusOne);
  // A pointer to a non-virtual member holds the function's address instead, which for an aligned
  // function leaves a remainder of 0.
  EXPECT_EQ(offsetPlusOne % sizeof(void*), 1u) << "not a virtual operation";
  return offsetPlusOne / sizeof(void*);
}

using Slots = std::vector<std::pair<std::size_t, std::string>>;

// The names of a table's slots in slot order; a gap or a second name in a slot shows as a mismatch.
std::vector<std::string> inSlotOrder(Slots slots) {
  // Slots 0 and 1 start as the two destructor entries. resize fills new slots with empty names, so
  // a slot that no operation takes stays empty, and a second name in a slot reads as, e.g.,
  // "queryX and x".
  std::vector<std::string> names(2, "destructor");
  for (auto& [slot, name] : slots) {
    if (names.size() <= slot)
      names.resize(slot + 1);
    names[slot] += names[slot].empty() ? name : " and " + name;
  }
  return names;
}

// The slots every rx object class begins with, as class T has them.
template <class T> Slots rxObjectSlots() {
  return {{slotOf(&T::queryX), "queryX"}, {slotOf(&T::x), "x"}, {slotOf(&T::isA), "isA"},
          {slotOf(&T::addRef), "addRef"}, {slotOf(&T::release), "release"},
          {slotOf(&T::numRefs), "numRefs"}, {slotOf(&T::clone), "clone"},
          {slotOf(&T::copyFrom), "copyFrom"}, {slotOf(&T::comparedTo), "comparedTo"},
          {slotOf(&T::isEqualTo), "isEqualTo"}};
}

// The two destructor entries and the ten rx object slots take slots 0 to 11, so a class's own
// first operation must sit in slot 12.
std::vector<std::string> inOrderAfterTheRxObjectSlots(std::vector<std::string> own) {
  own.insert(own.begin(), {"destructor", "destructor", "queryX", "x", "isA", "addRef", "release",
                           "numRefs", "clone", "copyFrom", "comparedTo", "isEqualTo"});
  return own;
}

TEST(VirtualTables, commandObjectAndModuleObjectKeepTheirSlotOrder) {
  using C = CommandWrapper;
  Slots command = rxObjectSlots<C>();
  command.insert(command.end(),
                 {{slotOf(&C::groupName), "groupName"}, {slotOf(&C::globalName), "globalName"},
                  {slotOf(&C::localName), "localName"}, {slotOf(&C::execute), "execute"},
                  {slotOf(&C::module), "module"}, {slotOf(&C::undefine), "undefine"},
                  {slotOf(&C::flags), "flags"}, {slotOf(&C::Execute), "Execute"},
                  {slotOf(&C::Help), "Help"}, {slotOf(&C::GetHelpId), "GetHelpId"},
                  {slotOf(&C::displayName), "displayName"}});
  EXPECT_EQ(inSlotOrder(command),
            inOrderAfterTheRxObjectSlots({"groupName", "globalName", "localName", "execute",
                                          "module", "undefine", "flags", "Execute", "Help",
                                          "GetHelpId", "displayName"}));

  using M = CommandModule;
  Slots module = rxObjectSlots<M>();
  module.insert(module.end(),
                {{slotOf(&M::sysData), "sysData"}, {slotOf(&M::deleteModule), "deleteModule"},
                 {slotOf(&M::initApp), "initApp"}, {slotOf(&M::uninitApp), "uninitApp"},
                 {slotOf(&M::moduleName), "moduleName"}});
  EXPECT_EQ(inSlotOrder(module), inOrderAfterTheRxObjectSlots({"sysData", "deleteModule",
                                                               "initApp", "uninitApp",
                                                               "moduleName"}));
}

// The loader the host and the shell share.
TEST(ModuleLoader, loadsStartsAndUnloadsTheModule) {
  // load maps the module and also starts it, which registers CURVEDTEXT; unload stops the module
  // and removes the command.
  auto loaded = OdLoadedModule::load(KURVEL_MODULE_PATH);
  EXPECT_NE(odedRegCmds()->lookupCmd(OdString(L"CURVEDTEXT")).get(), nullptr);
  loaded->unload();
  EXPECT_EQ(odedRegCmds()->lookupCmd(OdString(L"CURVEDTEXT")).get(), nullptr);
}

bool isMapped(const char* path) {
  // RTLD_NOLOAD gives a handle only if the library is already mapped and never maps it; the
  // dlclose gives back the reference this call took.
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle)
    dlclose(handle);
  return handle != nullptr;
}

TEST(ModuleLoader, reportsAModuleThatCannotBeLoadedAsAnErrorAndUnmapsIt) {
  const struct {
    const char* path;
    const char* says;
    bool unmapped;  // libm stays, as the test program uses it itself
  } cases[] = {{"/nonexistent/libKurvel.so", "cannot load module", true},
               {"libm.so.6", "has no odrxGetAPIVersion", false},
               {BROKEN_MODULE_NULL_PATH, "gave no module object", true},
               {BROKEN_MODULE_VERSION_THROWS_PATH,
                "failed in odrxGetAPIVersion: the broken module has no version to give", true},
               {BROKEN_MODULE_THROWS_PATH, "failed to start: the broken module refuses to start",
                true},
               {BROKEN_MODULE_THROWS_INT_PATH,
                "failed to start: it threw something that is no std::exception", true}};
  // Each load must throw eLoadFailed with a description that names the path and says what went
  // wrong.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      // The returned module is dropped at once; it is only reached if no error is thrown.
      OdLoadedModule::load(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eLoadFailed);
      EXPECT_NE(error.description().find(c.path), std::string::npos) << error.description();
      EXPECT_NE(error.description().find(c.says), std::string::npos) << error.description();
    }
    if (c.unmapped) {
      EXPECT_FALSE(isMapped(c.path));
    }
  }
}

// A module that fails to stop is told as one that fails to start; it stays mapped, since what it
// did not undo may still reach its code.
TEST(ModuleLoader, reportsAModuleThatFailsToStopAndLeavesItMapped) {
  const char* path = BROKEN_MODULE_STOP_THROWS_PATH;
  std::unique_ptr<OdLoadedModule> loaded = OdLoadedModule::load(path);
  try {
    loaded->unload();
    ADD_FAILURE() << "unloaded";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eLoadFailed);
    // The whole description is compared, so its wording may not change.
    EXPECT_EQ(error.description(),
              std::string("module ") + path + " failed to stop: the broken module refuses to stop");
  }
  // Destroying the loader after the failed stop must not unmap the library.
  loaded.reset();
  EXPECT_TRUE(isMapped(path));
}

}  // namespace
