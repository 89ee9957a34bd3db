/*
 * Checks the order in which a state machine leaves and enters its states. The states write each
 * call into a log shared through the fixture, so a whole sequence can be compared at once. The
 * cases cover switching to the same state, resetting with and without a current state, and
 * switching from inside OnEnter.
 */
#include "platform/Engine.h"
#include "shared/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tressel {
namespace {

enum class Id { A, B };

struct Noting : State {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool handles = false;
    void OnEnter() override { log->push_back(name + ".enter"); }
    void OnExit() override { log->push_back(name + ".exit"); }
    bool OnBackButtonPressed() override {
        log->push_back(name + ".back");
        return handles;
    }
};

struct MachineFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    // The initialisers of a and b call make(), which uses the engine and the address of the log,
    // and the machine needs both states. These members must stay declared in this order.
    Noting* a = make("a");
    Noting* b = make("b");
    StateMachine<Id> machine{{Id::A, a}, {Id::B, b}};

    Noting* make(const char* n) {
        auto* s = engine.createObject(n)->addComponent<Noting>();
        s->log = &log;
        s->name = n;
        return s;
    }
};

TEST_F(MachineFixture, SwitchLeavesThenEntersEvenTheSameState) {
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    machine.SwitchState(Id::A);
    machine.SwitchState(Id::B);
    machine.SwitchState(Id::B);
    // The third switch goes from b to b and still gives an exit and an enter, so calling
    // SwitchState again restarts a state.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "b.exit", "b.enter"}));
    EXPECT_EQ(machine.GetCurrentState(), b);
}

TEST_F(MachineFixture, ResetLeavesWithoutEnteringAndIsHarmlessWhenEmpty) {
    machine.Reset();
    EXPECT_TRUE(log.empty());
    machine.SwitchState(Id::A);
    machine.Reset();
    machine.Reset();
    machine.SwitchState(Id::B);
    // There is a single a.exit although Reset ran twice, and none before b.enter, so the first
    // Reset really emptied the machine.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit", "b.enter"}));
}

TEST_F(MachineFixture, NestedSwitchFromOnEnterHappensAtOnce) {
    // A state that passes at once switches inside its own OnEnter; the caller sees the final state.
    struct Passing : State {
        StateMachine<Id>* m = nullptr;
        void OnEnter() override { m->SwitchState(Id::B); }
    };
    auto* p = engine.createObject("p")->addComponent<Passing>();
    StateMachine<Id> m{{Id::A, p}, {Id::B, b}};
    // The state needs the machine's address, which exists only after the machine has been built
    // from the state.
    p->m = &m;
    m.SwitchState(Id::A);
    // The outer switch to A finishes after the inner one to B. If it stored its own state after
    // calling OnEnter, the current state would wrongly be p here.
    EXPECT_EQ(m.GetCurrentState(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
}

} // namespace
} // namespace tressel
