#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Debug.h"
#include "platform/system/Event.h"
#include "platform/system/EventArgs.h"
#include "platform/system/Exception.h"

using namespace System;

namespace {

// Filled by handlers and by the cases themselves, which add "|" between two raises to show which
// calls belong to which.
struct Log {
    std::vector<std::string> calls;
};

class Subscriber : public virtual Object {
public:
    Subscriber(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Handle(Object*, const EventArgs&) { m_log.calls.push_back(m_name); }
    // The ".base" suffix shows in the log that this body ran and not an override.
    virtual void Virtual(Object*, const EventArgs&) { m_log.calls.push_back(m_name + ".base"); }

private:
    Log& m_log;
    std::string m_name;
};

class DerivedSubscriber : public Subscriber {
public:
    using Subscriber::Subscriber;
    // Writes nothing to the log, so an empty log together with the flag proves that the base
    // version was not called.
    void Virtual(Object*, const EventArgs&) override { derivedCalled = true; }
    bool derivedCalled = false;
};

using Handler = Delegate<const EventArgs&>;

// One row of the table: the steps to run and the log they must leave behind.
struct EventCase {
    const char* name;
    // Builds the subscriptions on `ev`, may raise, and returns nothing; the log is compared.
    std::function<void(Event<const EventArgs&>&, Log&, std::vector<std::unique_ptr<Subscriber>>&)> run;
    std::vector<std::string> expected;
};
// Without this overload GoogleTest would print the parameter as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventSemantics : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventSemantics, CallsHandlersAsDocumented) {
    Event<const EventArgs&> ev;
    Log log;
    std::vector<std::unique_ptr<Subscriber>> subs;
    // Some callables capture local variables of this function by reference, so the event must not
    // be raised again once it has returned.
    GetParam().run(ev, log, subs);
    EXPECT_EQ(log.calls, GetParam().expected);
}

// The reference stays valid when the vector grows, because the vector moves its pointers and not
// the subscribers. It ends when the slot is reset.
Subscriber& Make(std::vector<std::unique_ptr<Subscriber>>& subs, Log& log, const char* n) {
    subs.push_back(std::make_unique<Subscriber>(log, n));
    return *subs.back();
}

const EventCase kCases[] = {
    {"RaiseWithoutSubscribersDoesNothing",
     [](auto& ev, auto&, auto&) { ev.Raise(nullptr, EventArgs::Empty()); },
     {}},
    {"SubscriptionOrder",
     [](auto& ev, auto& log, auto& subs) {
         auto& a = Make(subs, log, "a");
         auto& b = Make(subs, log, "b");
         auto& c = Make(subs, log, "c");
         // Subscribes in a different order from the one the objects were made in, so the log can
         // tell the two apart.
         ev.Add(Handler(&b, &Subscriber::Handle));
         ev.Add(Handler(&a, &Subscriber::Handle));
         ev.Add(Handler(&c, &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"b", "a", "c"}},
    {"SameHandlerTwiceIsCalledTwice",
     [](auto& ev, auto& log, auto& subs) {
         auto& a = Make(subs, log, "a");
         ev.Add(Handler(&a, &Subscriber::Handle));
         ev.Add(Handler(&a, &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"a", "a"}},
    {"RemoveTakesLatestEqualSubscription",
     [](auto& ev, auto& log, auto& subs) {
         auto& a = Make(subs, log, "a");
         auto& b = Make(subs, log, "b");
         ev.Add(Handler(&a, &Subscriber::Handle));
         ev.Add(Handler(&b, &Subscriber::Handle));
         ev.Add(Handler(&a, &Subscriber::Handle));
         // The list a, b, a must become a, b. Removing the first match instead would log b, a.
         ev.Remove(Handler(&a, &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"a", "b"}},
    {"RemoveOfUnknownHandlerDoesNothing",
     [](auto& ev, auto& log, auto& subs) {
         auto& a = Make(subs, log, "a");
         auto& b = Make(subs, log, "b");
         ev.Add(Handler(&a, &Subscriber::Handle));
         // Neither call matches: the first has the right function on another object, the second
         // the right object with another function.
         ev.Remove(Handler(&b, &Subscriber::Handle));
         ev.Remove(Handler(&a, &Subscriber::Virtual));
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"a"}},
    {"SubscribeDuringRaiseCountsFromNextRaise",
     [](auto& ev, auto& log, auto& subs) {
         auto& late = Make(subs, log, "late");
         ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) {
             log.calls.push_back("adder");
             // Runs at each raise. The second raise therefore calls the "late" added by the first
             // and adds another, which would be heard from a third raise on.
             ev.Add(Handler(&late, &Subscriber::Handle));
         }));
         ev.Raise(nullptr, EventArgs::Empty());
         log.calls.push_back("|");
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"adder", "|", "adder", "late"}},
    {"UnsubscribeDuringRaiseCountsFromNextRaise",
     [](auto& ev, auto& log, auto& subs) {
         auto& b = Make(subs, log, "b");
         ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) {
             log.calls.push_back("remover");
             // Takes b out while the raise is under way, yet b is still called this time. At the
             // second raise there is nothing left to remove.
             ev.Remove(Handler(&b, &Subscriber::Handle));
         }));
         ev.Add(Handler(&b, &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
         log.calls.push_back("|");
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"remover", "b", "|", "remover"}},
    {"DestroyedSubscriberIsNeverCalled",
     [](auto& ev, auto& log, auto& subs) {
         auto& a = Make(subs, log, "a");
         Make(subs, log, "gone");
         ev.Add(Handler(subs[1].get(), &Subscriber::Handle));
         ev.Add(Handler(&a, &Subscriber::Handle));
         // Destroys the subscriber without unsubscribing it. The slot stays in the vector as a
         // null pointer.
         subs[1].reset();
         ev.Raise(nullptr, EventArgs::Empty());
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"a", "a"}},
    {"SubscriberDestroyedByEarlierHandlerInSameRaiseIsSkipped",
     [](auto& ev, auto& log, auto& subs) {
         Make(subs, log, "victim");
         ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) {
             log.calls.push_back("killer");
             // Unlike a handler removed during a raise, a destroyed one must be skipped at once,
             // so being alive has to be checked just before the call and not when the raise
             // begins.
             subs[0].reset();
         }));
         ev.Add(Handler(subs[0].get(), &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"killer"}},
    {"NestedRaiseSeesSameList",
     [](auto& ev, auto& log, auto& subs) {
         auto& a = Make(subs, log, "a");
         int depth = 0;
         ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) {
             log.calls.push_back("outer" + std::to_string(depth));
             // The post-increment lets the outermost call alone raise again. It logs outer0 and
             // raises; the inner raise logs outer1 and a; then the outer raise goes on to its own
             // a.
             if (depth++ == 0) ev.Raise(nullptr, EventArgs::Empty());
         }));
         ev.Add(Handler(&a, &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"outer0", "outer1", "a", "a"}},
    {"ChangesAroundNestedRaiseKeepEachRaiseOnItsList",
     [](auto& ev, auto& log, auto& subs) {
         auto& b = Make(subs, log, "b");
         auto& c = Make(subs, log, "c");
         int depth = 0;
         ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) {
             log.calls.push_back("h" + std::to_string(depth));
             if (depth++ != 0) return;
             ev.Remove(Handler(&b, &Subscriber::Handle));
             ev.Add(Handler(&c, &Subscriber::Handle));
             ev.Raise(nullptr, EventArgs::Empty());
             ev.Add(Handler(&b, &Subscriber::Handle));
         }));
         ev.Add(Handler(&b, &Subscriber::Handle));
         ev.Raise(nullptr, EventArgs::Empty());
         log.calls.push_back("|");
         ev.Raise(nullptr, EventArgs::Empty());
     },
     {"h0", "h1", "c", "b", "|", "h2", "c", "b"}},
};

INSTANTIATE_TEST_SUITE_P(Table, EventSemantics, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Delegate, BoundMemberDispatchesVirtually) {
    Log log;
    DerivedSubscriber d(log, "d");
    Event<const EventArgs&> ev;
    // Both the pointer and the member are given as the base type, so reaching the override depends
    // on virtual dispatch alone.
    ev.Add(Handler(static_cast<Subscriber*>(&d), &Subscriber::Virtual));
    ev.Raise(nullptr, EventArgs::Empty());
    EXPECT_TRUE(d.derivedCalled);
    EXPECT_TRUE(log.calls.empty());
}

TEST(Delegate, EqualityIsObjectAndFunction) {
    Log log;
    Subscriber a(log, "a"), b(log, "b");
    EXPECT_EQ(Handler(&a, &Subscriber::Handle), Handler(&a, &Subscriber::Handle));
    EXPECT_FALSE(Handler(&a, &Subscriber::Handle) == Handler(&b, &Subscriber::Handle));
    EXPECT_FALSE(Handler(&a, &Subscriber::Handle) == Handler(&a, &Subscriber::Virtual));
    auto c1 = Handler::FromCallable([](Object*, const EventArgs&) {});
    auto c2 = Handler::FromCallable([](Object*, const EventArgs&) {});
    // Callables have no object and function to compare: a copy equals its source, while two made
    // separately differ even with the same body.
    EXPECT_EQ(c1, Handler(c1));
    EXPECT_FALSE(c1 == c2);
}

TEST(Delegate, CallableWithOwnerEndsWithOwner) {
    int calls = 0;
    Event<const EventArgs&> ev;
    {
        Object owner;
        // The second argument ties the callable to an object that it does not otherwise use, and
        // the handler ends with that object.
        ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) { ++calls; }, &owner));
        ev.Raise(nullptr, EventArgs::Empty());
    }
    ev.Raise(nullptr, EventArgs::Empty());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0u) << "a dead handler is dropped after the raise that met it";
}

TEST(Delegate, SenderAndArgumentsArePassedThrough) {
    Object sender;
    const EventArgs args;
    Object* seenSender = nullptr;
    const EventArgs* seenArgs = nullptr;
    Event<const EventArgs&> ev;
    ev.Add(Handler::FromCallable([&](Object* s, const EventArgs& e) {
        seenSender = s;
        // Keeps the address, so the later comparison shows that the handler received the caller's
        // own object and not a copy.
        seenArgs = &e;
    }));
    ev.Raise(&sender, args);
    EXPECT_EQ(seenSender, &sender);
    EXPECT_EQ(seenArgs, &args);
}

TEST(Delegate, HandlerExceptionEndsRaiseAndLeavesEventUsable) {
    Event<const EventArgs&> ev;
    int later = 0;
    ev.Add(Handler::FromCallable([](Object*, const EventArgs&) { throw InvalidOperationException("x"); }));
    ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) { ++later; }));
    EXPECT_THROW(ev.Raise(nullptr, EventArgs::Empty()), InvalidOperationException);
    EXPECT_EQ(later, 0);
    ev.Add(Handler::FromCallable([&](Object*, const EventArgs&) { ++later; }));
    // The event still works after an exception: a handler could be added, and the raise again
    // reaches the throwing one first. The count of 3 shows that throwing does not unsubscribe a
    // handler.
    EXPECT_THROW(ev.Raise(nullptr, EventArgs::Empty()), InvalidOperationException);
    EXPECT_EQ(ev.Count(), 3u);
}

TEST(Debug, IsSilentUnlessCaptured) {
    Diagnostics::Debug::WriteLine("nobody listens");
    {
        Diagnostics::DebugCapture capture;
        Diagnostics::Debug::WriteLine("Inside  DrawElement ()");
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0], "Inside  DrawElement ()");
    }
    // A new capture starts empty: it holds neither the line written before there was a capture nor
    // the one that the earlier capture took.
    Diagnostics::DebugCapture after;
    EXPECT_TRUE(after.Lines().empty());
}

}  // namespace
