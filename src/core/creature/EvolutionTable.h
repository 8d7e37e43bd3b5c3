// The rules that decide which form a creature takes next and when; also the collection's list of forms.
#pragma once

#include "core/creature/EvolutionRule.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace Tovrelune::Core::Creature {

// Editor-authored asset. List order decides ties and the order of the collection.
struct EvolutionTable {
    std::vector<EvolutionRule> rules;

    // The collectible rules with a form id, in list order, picked out as the range is walked (walk
    // it from a fresh call; the range refers to `rules`). A small hand-written range rather than a
    // standard view: clang 14 cannot compile libstdc++ 12's views, and the fuzz build is clang's.
    class CollectibleRange {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using iterator_concept = std::forward_iterator_tag;
            using value_type = EvolutionRule;
            using difference_type = std::ptrdiff_t;
            using pointer = const EvolutionRule*;
            using reference = const EvolutionRule&;

            Iterator() = default;
            Iterator(pointer at, pointer end) : _at(at), _end(end) { Skip(); }

            reference operator*() const { return *_at; }
            pointer operator->() const { return _at; }
            Iterator& operator++() {
                ++_at;
                Skip();
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

        private:
            void Skip() {
                while (_at != _end && !(_at->collectible && !_at->resultFormId.empty())) ++_at;
            }
            pointer _at = nullptr;
            pointer _end = nullptr;
        };

        explicit CollectibleRange(const std::vector<EvolutionRule>& rules)
            : _first(rules.data()), _last(rules.data() + rules.size()) {}
        Iterator begin() const { return Iterator(_first, _last); }
        Iterator end() const { return Iterator(_last, _last); }

    private:
        const EvolutionRule* _first;
        const EvolutionRule* _last;
    };
    CollectibleRange CollectibleForms() const { return CollectibleRange(rules); }

    // The smallest minAgeHours among the rules leading to `stage`, any lineage; 0 when there is none.
    // MinAgeFor(Baby) is the egg's brooding time.
    float MinAgeFor(EvolutionStage stage) const;

    // The most demanding rule (highest minCareScore + minWisdom, earliest on ties) of this lineage
    // leading to current + 1 whose thresholds are all met. True with its stage and form id; otherwise
    // false, nextStage = current and an empty formId. A stage is never skipped.
    bool TryResolve(double stageHours, float careScore, float wisdom, EvolutionStage current, Lineage lineage,
                    EvolutionStage& nextStage, std::string& formId) const;
};

}  // namespace Tovrelune::Core::Creature
