#pragma once
// The busy player of the benchmark and the long tests as a stepping loop's input.

#include "frame/step_loop.h"
#include "sim/busy_keys.h"

class BusyPlayer : public StepSource {
  public:
    StepInput TakeStep() override {
        ApplyBusyKeys(step_++, keys_);
        return keys_.Take();
    }

  private:
    KeyEdges keys_;
    long step_ = 0;
};

// The darting player of the density benchmark as a stepping loop's input.
class DartingPlayer : public StepSource {
  public:
    StepInput TakeStep() override {
        ApplyDartingKeys(step_++, keys_);
        return keys_.Take();
    }

  private:
    KeyEdges keys_;
    long step_ = 0;
};
