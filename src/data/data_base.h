#pragma once
// The name by which every query of the module finds the module's connection.
#include <QString>

namespace visits::data {

// "Data_Base", the alias of DataModule_Library's Database1.
QString dataBaseAlias();

} // namespace visits::data
