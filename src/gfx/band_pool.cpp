/*
 * Spreads a frame's bands over threads made once: Run publishes the work and bumps a generation
 * number under the lock, draws band 0 itself, then waits until every worker given a band has
 * finished.
 */
#include "gfx/band_pool.h"

#include <algorithm>
#include "gfx/drawing_limits.h"

BandPool::BandPool(int workers) {
    // Worker i serves band i + 1, because band 0 is always the caller's.
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { WorkerLoop(i + 1); });
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandPool::Run(int count, const std::function<void(int)>& work) {
    count = std::clamp(count, 1, Workers() + 1);
    {
        std::lock_guard<std::mutex> hold(lock_);
        work_ = &work;
        count_ = count;
        pending_ = count - 1;
        ++generation_;
    }
    if (count > 1) wake_.notify_all();
    work(0);
    std::unique_lock<std::mutex> hold(lock_);
    // Each worker's band is done once pending_ has counted down to zero.
    done_.wait(hold, [this] { return pending_ == 0; });
    work_ = nullptr;
}

void BandPool::WorkerLoop(int band) {
    long seen = 0;
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // A worker whose band lies past this run's count skips it and leaves pending_ alone.
        if (band >= count_) continue;
        const std::function<void(int)>* work = work_;
        hold.unlock();
        (*work)(band);
        hold.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

int DefaultBandCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), kMinBands, kMaxBands);
}
