/*
 * Exercises a pool that hands out shared_ptr objects by type and takes them back for reuse. Taking
 * a type first is what gives it a queue; returned objects then wait there, oldest first, until
 * they are taken again, trimmed by Clear or dropped by Dispose. Tests usually keep their own
 * shared_ptr to a returned object, so that pointer comparisons show which instance came back. The
 * last tests add threads, and an atomic flag inside the pooled object reveals two holders at once.
 */
#include "src/core/ClassObjectPool.h"

#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Quarn::ClassObjectPool;

namespace {

struct Plain {
    int tag = 0;
};

// The virtual destructor makes this polymorphic, so typeid on a Base reference yields the dynamic
// type.
struct Base {
    virtual ~Base() = default;
    int tag = 0;
};
struct Derived : Base {
    int extra = 7;
};

// The counter is shared by every instance, so a test sets it to zero before it creates any.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

// Taking a shared_ptr out and putting it back, n times.
template <class T>
std::vector<std::shared_ptr<T>> TakeN(ClassObjectPool& pool, int n) {
    std::vector<std::shared_ptr<T>> out;
    // Earlier objects stay held in the vector, so on a fresh pool each take constructs another
    // one. These takes also create the queue that later returns need.
    for (int i = 0; i < n; ++i) out.push_back(pool.Dequeue<T>());
    return out;
}

}  // namespace

TEST(ClassObjectPool, ReturnedObjectsComeBackOldestFirst) {
    ClassObjectPool pool;
    auto objs = TakeN<Plain>(pool, 3);
    for (auto& o : objs) pool.Enqueue(o);
    EXPECT_EQ(pool.IdleCount<Plain>(), 3u);
    EXPECT_EQ(pool.Dequeue<Plain>(), objs[0]);
    EXPECT_EQ(pool.Dequeue<Plain>(), objs[1]);
    // The pool does not reset: state comes back as it was returned.
    objs[2]->tag = 42;
    EXPECT_EQ(pool.Dequeue<Plain>()->tag, 42);
}

TEST(ClassObjectPool, EmptyQueueMakesNewObjectsWithoutGrowing) {
    ClassObjectPool pool;
    auto a = pool.Dequeue<Plain>();
    auto b = pool.Dequeue<Plain>();
    // Both are held at once, so their addresses can't coincide.
    EXPECT_NE(a, b);
    EXPECT_TRUE(pool.HasQueue<Plain>());
    EXPECT_EQ(pool.IdleCount<Plain>(), 0u);
}

TEST(ClassObjectPool, TypeNeverTakenIsDroppedOnReturn) {
    ClassObjectPool pool;
    auto stranger = std::make_shared<Plain>();
    std::weak_ptr<Plain> watch = stranger;
    // Moving gives up the test's ownership; the weak_ptr then shows that the pool kept nothing.
    pool.Enqueue(std::move(stranger));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(pool.HasQueue<Plain>());
    EXPECT_EQ(pool.QueueCount(), 0u);

    // After one take (even one that constructed anew) the type has a queue.
    pool.Dequeue<Plain>();
    pool.Enqueue(std::make_shared<Plain>());
    EXPECT_EQ(pool.IdleCount<Plain>(), 1u);
}

TEST(ClassObjectPool, SubtypeGoesToItsOwnQueue) {
    ClassObjectPool pool;
    pool.Dequeue<Base>();
    pool.Dequeue<Derived>();
    auto d = std::make_shared<Derived>();
    d->extra = 99;
    std::shared_ptr<Base> asBase = d;
    // The static type is Base, yet the object lands in the Derived queue: the pool sorts by what
    // the object really is.
    pool.Enqueue(asBase);
    EXPECT_EQ(pool.IdleCount<Base>(), 0u);
    ASSERT_EQ(pool.IdleCount<Derived>(), 1u);
    auto back = pool.Dequeue<Derived>();
    EXPECT_EQ(back.get(), d.get());
    EXPECT_EQ(back->extra, 99);
}

TEST(ClassObjectPool, ClearTrimsToResidentCountKeepingTheNewest) {
    ClassObjectPool pool;
    auto plains = TakeN<Plain>(pool, 5);
    auto others = TakeN<Base>(pool, 3);
    for (auto& o : plains) pool.Enqueue(o);
    for (auto& o : others) pool.Enqueue(o);
    pool.SetResideCount<Plain>(2);
    pool.Clear();
    EXPECT_EQ(pool.IdleCount<Base>(), 0u);  // no resident count: emptied
    ASSERT_EQ(pool.IdleCount<Plain>(), 2u);
    // Of five idle objects the three oldest were trimmed, leaving indexes 3 and 4.
    EXPECT_EQ(pool.Dequeue<Plain>(), plains[3]);
    EXPECT_EQ(pool.Dequeue<Plain>(), plains[4]);
    // Still 2 after both idle objects were taken, so this is not the current idle number.
    EXPECT_EQ(pool.ClassObjectCount().at(std::type_index(typeid(Plain))), 2);
}

TEST(ClassObjectPool, AnObjectReturnedTwiceIsHandedOutOnce) {
    ClassObjectPool pool;
    auto a = pool.Dequeue<Derived>();
    auto b = pool.Dequeue<Derived>();
    std::shared_ptr<Base> asBase = a;
    pool.Enqueue(a);
    pool.Enqueue(b);
    pool.Enqueue(asBase);  // the same object through another type: still the one already queued
    pool.Enqueue(a);
    // Four returns of two distinct objects leave two entries.
    EXPECT_EQ(pool.IdleCount<Derived>(), 2u);
    EXPECT_EQ(pool.Dequeue<Derived>(), a);
    EXPECT_EQ(pool.Dequeue<Derived>(), b);
    EXPECT_NE(pool.Dequeue<Derived>(), a);

    // Once taken again, trimmed or dropped, an object may be returned again.
    pool.Enqueue(a);
    // Without a resident count this empties the queue, so the next return of the same object is
    // accepted.
    pool.Clear();
    pool.Enqueue(a);
    pool.Dispose();
    // Dispose removes the queues as well, so the type must be taken once more before a return is
    // kept.
    pool.Dequeue<Derived>();
    pool.Enqueue(a);
    EXPECT_EQ(pool.IdleCount<Derived>(), 1u);
}

TEST(ClassObjectPool, TrimmedObjectStillHeldElsewhereStaysValid) {
    ClassObjectPool pool;
    Counted::alive = 0;
    auto obj = pool.Dequeue<Counted>();
    std::shared_ptr<Counted> scriptRef = obj;  // a script still holds it after the host let go
    pool.Enqueue(std::move(obj));
    pool.Clear();
    EXPECT_EQ(Counted::alive, 1);
    scriptRef.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(ClassObjectPool, DestructorOfTrimmedObjectMayUseThePool) {
    struct Reentrant {
        ClassObjectPool* pool = nullptr;
        ~Reentrant() {
            // Runs inside Clear: the take creates the Plain queue and the return leaves one idle
            // object in it.
            if (pool) pool->Enqueue(pool->Dequeue<Plain>());
        }
    };
    ClassObjectPool pool;
    auto r = pool.Dequeue<Reentrant>();
    r->pool = &pool;
    pool.Enqueue(std::move(r));
    pool.Clear();  // would deadlock if objects were destroyed under the lock
    EXPECT_EQ(pool.IdleCount<Reentrant>(), 0u);
    EXPECT_EQ(pool.IdleCount<Plain>(), 1u);
    pool.Dispose();
    EXPECT_EQ(pool.QueueCount(), 0u);
}

TEST(ClassObjectPool, ConcurrentTakeReturnAndTrimNeverShareAnObject) {
    struct Token {
        std::atomic<bool> inUse{false};
    };
    ClassObjectPool pool;
    pool.SetResideCount<Token>(4);
    std::atomic<int> doubleHandOuts{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                auto a = pool.Dequeue<Token>();
                auto b = pool.Dequeue<Token>();
                // exchange yields the previous value, so true means another thread holds the same
                // object.
                if (a->inUse.exchange(true)) ++doubleHandOuts;
                if (b->inUse.exchange(true)) ++doubleHandOuts;
                // The flag must be cleared before the return, since another thread may take the
                // object immediately afterwards.
                a->inUse = false;
                b->inUse = false;
                pool.Enqueue(std::move(b));
                pool.Enqueue(std::move(a));
            }
        });
    }
    std::thread trimmer([&] {
        while (!stop) pool.Clear();
    });
    for (auto& w : workers) w.join();
    // Stopped only after the workers have joined, so trimming overlaps their whole run.
    stop = true;
    trimmer.join();
    EXPECT_EQ(doubleHandOuts.load(), 0);
    // Returns made after the trimmer's last pass may exceed the resident count, hence one more
    // trim before checking.
    pool.Clear();
    EXPECT_LE(pool.IdleCount<Token>(), 4u);
}

TEST(ClassObjectPool, ReturnsFromOtherThreadsReachTheMainThreadInOrder) {
    // Marks the calling thread as the main one, which the pool distinguishes from others when
    // objects are returned.
    Engine::SetMainThread();
    ClassObjectPool pool;
    auto a = pool.Dequeue<Plain>();
    auto b = pool.Dequeue<Plain>();
    auto c = pool.Dequeue<Plain>();
    auto d = pool.Dequeue<Plain>();
    pool.Enqueue(a);
    std::shared_ptr<Plain> takenThere;
    std::thread([&] {
        pool.Enqueue(b);
        pool.Enqueue(c);
        pool.Enqueue(b);                     // idle already: not queued twice
        takenThere = pool.Dequeue<Plain>();  // another thread takes from the hand-off, oldest first
        pool.Enqueue(d);
    }).join();
    EXPECT_EQ(takenThere, b);
    // Idle now are a, c and d; b went to the worker although a had been returned earlier.
    EXPECT_EQ(pool.IdleCount<Plain>(), 3u);
    EXPECT_EQ(pool.Dequeue<Plain>(), a);  // returned on the main thread first
    EXPECT_EQ(pool.Dequeue<Plain>(), c);
    EXPECT_EQ(pool.Dequeue<Plain>(), d);
    EXPECT_EQ(pool.IdleCount<Plain>(), 0u);
}

TEST(ClassObjectPool, MainThreadAndWorkersTogetherNeverShareAnObject) {
    struct Token {
        std::atomic<bool> inUse{false};
    };
    Engine::SetMainThread();
    ClassObjectPool pool;
    pool.SetResideCount<Token>(2);
    std::atomic<int> doubleHandOuts{0};
    auto work = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            auto a = pool.Dequeue<Token>();
            if (a->inUse.exchange(true)) ++doubleHandOuts;
            a->inUse = false;
            pool.Enqueue(std::move(a));
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) workers.emplace_back(work, 5000);
    for (int i = 0; i < 50; ++i) {
        work(200);
        // Here the main thread itself trims, between batches of 200 takes, while four workers keep
        // taking and returning.
        pool.Clear();
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(doubleHandOuts.load(), 0);
    pool.Clear();
    EXPECT_LE(pool.IdleCount<Token>(), 2u);
}
