#pragma once
// The seven operations of a remote data-provider server that the postal-code
// and the taxpayer-registry interfaces both begin with.
#include "platform/soap/interface_info.h"

#include <vector>

namespace visits::services {

std::vector<soap::OperationInfo> remoteProviderOperations();

} // namespace visits::services
