#pragma once
#include <string>
#include <vector>

// What a person looking at the screen could not read or tap, found on the
// active UI tree as the frame's canvas pass laid it out.
struct LayoutProblem {
    enum class kKIND { TextOverflow, TextBelowMinimum, OffScreen, Covered, NoSize };
    kKIND Kind = kKIND::NoSize;
    // From its root canvas, as a scenario names it.
    std::string Path;
    std::string Detail;
    std::string ToString() const;
};

// Finds, on every active root canvas:
// - texts whose laid-out lines run past their box, and best-fit texts that
//   would have to shrink below their minimum size to fit;
// - tappable raycast targets (a click or press reaches a handler) partly off
//   the screen, unless they cover it all, or wholly under another raycast
//   target of the same screen drawn above them that sends the tap elsewhere;
//   a popup's blocker over the screen below it is no fault;
// - images and buttons with no width or no height.
// Objects faded out by their canvas groups and parts scrolled out of a mask
// are left alone: nobody sees them.
std::vector<LayoutProblem> CheckLayout();
