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
