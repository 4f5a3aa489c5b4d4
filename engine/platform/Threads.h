#pragma once

namespace engine::platform {

// Whether this build can start threads. Without them (a web page) work meant for a worker runs on the
// calling thread.
bool ThreadsAvailable();
// The processors work may be spread over; at least 1.
int ProcessorCount();

}  // namespace engine::platform
