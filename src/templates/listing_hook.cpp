/*
 * Holds one process-wide hook in a function-local static, handed out by reference and replaced by
 * assignment.
 */
#include "templates/listing_hook.h"

namespace visits::templates {

namespace {

ListingHook &current()
{
    static ListingHook hook;
    return hook;
}

} // namespace

const ListingHook &listingHook() { return current(); }

void setListingHook(ListingHook hook) { current() = std::move(hook); }

} // namespace visits::templates
