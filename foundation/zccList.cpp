#include "foundation/zccList.h"

zccBlockPool& ListNodePool() {
    // Never destroyed: lists with static lifetime still give their nodes back while the program ends.
    static auto* const pool = new zccBlockPool(sizeof(zccList<>::Node));
    return *pool;
}
