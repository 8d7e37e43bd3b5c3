// Something a routine can wait for: it reports when it is done (a web request, for instance).
#pragma once

namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const noexcept = 0;
};

}  // namespace Engine
