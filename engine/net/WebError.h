// How a web request ended when it did not succeed.
#pragma once

#include <string_view>

namespace Engine {

enum class WebError {
    None = 0,
    ConnectionError = 1,      // no connection, refused, broken, name not resolved, TLS refused
    ProtocolError = 2,        // the server answered with an HTTP error status (400 and above)
    DataProcessingError = 3,  // the answer could not be handled (file not writable, bad encoding)
    Timeout = 4,              // the timeout passed before the answer was complete
    Aborted = 5,              // Abort() was called, or the request was released before the end
};

// "None", "ConnectionError", "ProtocolError", "DataProcessingError", "Timeout", "Aborted".
std::string_view WebErrorName(WebError error) noexcept;

}  // namespace Engine
