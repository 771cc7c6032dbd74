/*
 * Defines the virtual destructor through which deleting a TRemotable destroys the derived object.
 */
#include "platform/soap/remotable.h"

namespace visits::soap {

TRemotable::~TRemotable() = default;

} // namespace visits::soap
