#pragma once
// A fixed set of worker threads that draw the bands of a frame side by side. Made once with
// the device, never per frame; the destructor wakes and joins them.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class BandPool {
  public:
    explicit BandPool(int workers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int Workers() const { return static_cast<int>(threads_.size()); }
    // Runs work(0) .. work(count - 1): band 0 on the calling thread, the others on the workers.
    // Returns when every band is done. count is at most Workers() + 1.
    void Run(int count, const std::function<void(int)>& work);

  private:
    void WorkerLoop(int band);

    std::vector<std::thread> threads_;
    std::mutex lock_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    int pending_ = 0;
    long generation_ = 0;
    bool stopping_ = false;
};

// Bands for this machine: one per core, at most 8.
int DefaultBandCount();
