#pragma once

namespace visits::search {

// The search dialogs' modes: pick only, or pick with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

} // namespace visits::search
