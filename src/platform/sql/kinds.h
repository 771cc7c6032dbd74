#pragma once
// The engines the translator writes for and the value kinds it distinguishes.
// The data layer uses the same enums (visits::db::Engine, visits::db::DataType).

namespace visits::sql {

enum class Engine { SQLite, PostgreSQL };

enum class DataType { Unknown, Integer, Float, Text, DateTime, Blob, Boolean };

} // namespace visits::sql
