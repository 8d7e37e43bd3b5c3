// Who has the screen, and who is next.
#include "gameplay/services/PromptOrder.h"

#include <utility>

namespace Tovrelune::Gameplay {

void PromptOrder::Join(PromptTurn turn, std::function<bool()> onScreen) { _joined[turn] = std::move(onScreen); }

void PromptOrder::Leave(PromptTurn turn) {
    _joined.erase(turn);
    _waiting.erase(turn);
}

bool PromptOrder::IsOnScreen(PromptTurn turn) const {
    const auto joined = _joined.find(turn);
    return joined != _joined.end() && joined->second && joined->second();
}

bool PromptOrder::IsScreenFree() const {
    for (const auto& [turn, onScreen] : _joined) {
        if (onScreen && onScreen()) return false;
    }
    return true;
}

bool PromptOrder::MayShow(PromptTurn turn) const {
    if (!IsScreenFree()) return false;
    return _waiting.empty() || _waiting.begin()->first >= turn;
}

void PromptOrder::Request(PromptTurn turn, std::function<bool()> show) {
    if (!show) return;
    if (MayShow(turn)) {
        _waiting.erase(turn);
        if (show()) return;
        ServeWaiting();  // it had nothing to show after all: the next in line may
        return;
    }
    _waiting[turn] = std::move(show);
}

void PromptOrder::Withdraw(PromptTurn turn) { _waiting.erase(turn); }

void PromptOrder::Update() { ServeWaiting(); }

void PromptOrder::ServeWaiting() {
    while (!_waiting.empty() && IsScreenFree()) {
        // Taken out before the call: the callback may request again, or request another turn.
        auto first = _waiting.begin();
        std::function<bool()> show = std::move(first->second);
        _waiting.erase(first);
        if (show()) return;
    }
}

}  // namespace Tovrelune::Gameplay
