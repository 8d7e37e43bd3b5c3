#include "engine/render/ResourceId.h"

#include <atomic>

namespace Engine {

std::uint64_t ResourceId::Next() noexcept {
    // Pictures are painted on worker threads too: the count is shared.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Engine
