#pragma once
// The pages of one run, kept for a preview: each page is written to a
// temporary file of the process's own as soon as it is laid out and read
// back alone when it is shown, printed or saved, so showing page p reads
// nothing of the pages before it and the data is read only once. Only where
// each page starts, the fonts and the pictures stay in memory. The file is
// taken out of its folder as soon as it is open (where the system allows),
// so no copy of the rows outlives the process.
#include "platform/report/page_setup.h"
#include "platform/report/report_run.h"

#include <memory>

namespace visits::report {

class RecordedPages : public PageSink {
public:
    // Pages laid out on `setup`'s paper.
    explicit RecordedPages(const PageSetup &setup);
    ~RecordedPages() override;
    RecordedPages(RecordedPages &&) noexcept;
    RecordedPages &operator=(RecordedPages &&) noexcept;

    const PageSetup &pageSetup() const;
    int count() const;
    // Page `index` (from 0), as it was laid out.
    LaidOutPage page(int index) const;

    void addPage(LaidOutPage &&page) override;

private:
    struct Spool;
    std::unique_ptr<Spool> spool_;
};

} // namespace visits::report
