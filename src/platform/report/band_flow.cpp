#include "platform/report/band_flow.h"

namespace visits::report {

BandFlow::BandFlow(int pageHeight, int topBandsHeight, int footerHeight)
    : pageHeight_(pageHeight), topBands_(topBandsHeight), footer_(footerHeight), next_(topBandsHeight)
{
}

BandFlow::Spot BandFlow::place(int height)
{
    bool starts = false;
    if (next_ + height > footerTop() && next_ > topBands_) {
        ++page_;
        next_ = topBands_;
        starts = true;
    }
    const Spot spot{page_, next_, starts};
    next_ += height;
    return spot;
}

} // namespace visits::report
