#pragma once

namespace kickvale {

// Hands the free pages inside the heap back to the system. After a screen change the heap is
// full of holes where the last screen's objects and pictures were, which it would otherwise
// keep resident. Does nothing where the C library cannot.
class HeapTrim {
public:
    static void GiveBackFree();
};

}  // namespace kickvale
