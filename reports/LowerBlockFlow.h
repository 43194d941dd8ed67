#pragma once
// The first page's lower block (PC-mode note, DIP pictures and captions, wiring, diagram, date and
// signature) stands at fixed positions below the settings rows. A configuration with more rows than
// those positions leave room for would run into it; the block then moves down as far as the rows
// need, or, when it would then leave the page, onto a page of its own.
#include "ProtocolPage.h"

#include <cstddef>
#include <vector>

namespace parmix {

struct LowerBlockRoom {
  double RowsBottom = 0;  // the bottom of the last settings row
  double BlockTop = 0;    // the top of the lower block's highest element
  double BlockBottom = 0; // the bottom of its lowest element
  double PageLimit = 0;   // nothing may reach below this
  double NewPageTop = 0;  // where the block's top goes on a page of its own
};

// page: the first page whose items from firstLowerItem on are the lower block. Returns the page,
// or the page and a second one holding the block.
std::vector<ProtocolPage> FlowLowerBlock(ProtocolPage page, std::size_t firstLowerItem, const LowerBlockRoom& room);

} // namespace parmix
