#include "commands/reply.h"

namespace zuzhra {

void ApplyAfterBox(GameState& state, const DeferredChange& change) {
    const int slot = change.slot;
    if (slot < 1 || slot > kSlots) return;
    switch (change.kind) {
        case DeferredChange::Kind::None:
            break;
        case DeferredChange::Kind::Protect:
            // A hacked service is protected too: protection undoes the hack.
            state.ServiceState[slot] = kStateProtected;
            break;
        case DeferredChange::Kind::Cancel:
            // Multiplier, founders and shares stay: with the name gone nothing reads
            // them, and the next founding in the slot overwrites them. No fee comes back.
            state.ServiceName[slot].clear();
            state.ServiceType[slot] = 0;
            state.ServiceState[slot] = kStateNormal;
            for (int t = 1; t <= kTrees; ++t)
                if (state.TreeService[t] == slot) state.TreeService[t] = 0;
            break;
    }
}

}  // namespace zuzhra
