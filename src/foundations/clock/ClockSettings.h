// The clock's one setting: where the network time comes from.
#pragma once

#include <string>

namespace Tovrelune::Foundations::Clock {

struct ClockSettings {
    // An HTTPS endpoint that answers a HEAD request with an empty 204 carrying the standard Date
    // header. The default is a widely used connectivity check; the app may install another address
    // (its own server, for instance) through ServerTimeProvider::SetSettings.
    std::string probeAddress = "https://connectivitycheck.gstatic.com/generate_204";
};

}  // namespace Tovrelune::Foundations::Clock
