/*
 * Moves the first page's lower block clear of the settings rows. When it still fits, it moves down
 * by the overlap; otherwise it goes onto a second page at the rows' top.
 */
#include "LowerBlockFlow.h"

#include <iterator>

namespace parmix {
namespace {

void Shift(std::vector<PageItem>::iterator first, std::vector<PageItem>::iterator last, double dy)
{
  for (auto it = first; it != last; ++it)
    it->Box.translate(0, dy);
}

} // namespace

std::vector<ProtocolPage> FlowLowerBlock(ProtocolPage page, std::size_t firstLowerItem, const LowerBlockRoom& room)
{
  // Example: rows ending at 500 over a block starting at 480 give an overlap of 20. Zero or less
  // means no collision, and the page is returned unchanged.
  const double overlap = room.RowsBottom - room.BlockTop;
  if (overlap <= 0)
    return {std::move(page)};
  const auto first = page.Items.begin() + static_cast<std::ptrdiff_t>(firstLowerItem);
  // The block moves down only if its foot still stays within PageLimit afterwards.
  if (room.BlockBottom + overlap <= room.PageLimit) {
    Shift(first, page.Items.end(), overlap);
    return {std::move(page)};
  }
  ProtocolPage block;
  block.Items.assign(std::make_move_iterator(first), std::make_move_iterator(page.Items.end()));
  page.Items.erase(first, page.Items.end());
  // The block's items keep their spacing; the whole block is lifted so its top lands on
  // NewPageTop.
  Shift(block.Items.begin(), block.Items.end(), room.NewPageTop - room.BlockTop);
  return {std::move(page), std::move(block)};
}

} // namespace parmix
