/*
 * Packs result rows into one growing byte buffer and turns single values back into QVariants on
 * demand. A row's place is its byte offset in that buffer. Each value is a storage-class byte
 * followed by its payload, and text and blobs put an int length before their bytes. append writes
 * this layout, and skip and read decode it, so the three must change together. Places survive
 * growth, because grow copies the bytes to the same offsets, but not clear, after which rows start
 * again at offset 0.
 */
#include "sqlite_rows.h"

#include <algorithm>
#include <cstring>

namespace visits::db::sqlite::detail {

namespace {

// Bytes a value takes after its storage-class byte.
std::size_t payloadSize(const StoredValue &value)
{
    switch (value.storage) {
    case SQLITE_INTEGER: return sizeof value.integer;
    case SQLITE_FLOAT: return sizeof value.real;
    case SQLITE_TEXT:
    case SQLITE_BLOB: return sizeof value.size + std::size_t(value.size);
    default: return 0;
    }
}

// Payloads start at any byte offset, so they go through memcpy; a cast pointer could be misaligned
// for an integer or a double.
template <typename T>
char *put(char *at, const T &value)
{
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

template <typename T>
T get(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

PackedRows::PackedRows(std::vector<DataType> types) : types_(std::move(types)) {}

void PackedRows::grow(std::size_t more)
{
    // Room for the rows a list shows first at once, then doubling.
    const std::size_t capacity = std::max({std::size_t(4096), 2 * capacity_, size_ + more});
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (size_ > 0)
        std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

void PackedRows::clear()
{
    size_ = 0;
    // The buffer is kept for reuse, but the remembered position must go: the next row also starts
    // at offset 0 and would be taken for the old one.
    lastRow_ = std::size_t(-1);
}

std::size_t PackedRows::append(sqlite3_stmt *stmt)
{
    const std::size_t row = size_;
    for (std::size_t i = 0; i < types_.size(); ++i) {
        const StoredValue value = storedValue(stmt, int(i), types_[i]);
        // extend may move the buffer, so the write pointer is taken anew for each value. With a
        // 4-byte int, the text "abc" takes 1 + 4 + 3 = 8 bytes.
        char *at = extend(1 + payloadSize(value));
        *at++ = char(value.storage);
        switch (value.storage) {
        case SQLITE_INTEGER: put(at, value.integer); break;
        case SQLITE_FLOAT: put(at, value.real); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            at = put(at, value.size);
            if (value.size > 0)
                std::memcpy(at, value.bytes, std::size_t(value.size));
            break;
        default: break;
        }
    }
    return row;
}

namespace {

// The place of the value after the one at `at`.
inline std::size_t skip(const char *data, std::size_t at)
{
    switch (data[at]) {
    case SQLITE_INTEGER: return at + 1 + sizeof(sqlite3_int64);
    case SQLITE_FLOAT: return at + 1 + sizeof(double);
    case SQLITE_TEXT:
    case SQLITE_BLOB: return at + 1 + sizeof(int) + std::size_t(get<int>(data + at + 1));
    default: return at + 1;
    }
}

StoredValue read(const char *data, std::size_t at)
{
    StoredValue value;
    value.storage = data[at++];
    switch (value.storage) {
    case SQLITE_INTEGER: value.integer = get<sqlite3_int64>(data + at); break;
    case SQLITE_FLOAT: value.real = get<double>(data + at); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        value.size = get<int>(data + at);
        value.bytes = data + at + sizeof value.size;
        break;
    default: break;
    }
    return value;
}

} // namespace

std::size_t PackedRows::after(std::size_t row) const
{
    const char *data = bytes_.get();
    for (std::size_t i = 0; i < types_.size(); ++i)
        row = skip(data, row);
    return row;
}

QVariant PackedRows::value(std::size_t row, int column) const
{
    if (column < 0 || std::size_t(column) >= types_.size() || row >= size_)
        return {};
    const char *data = bytes_.get();
    int from = 0;
    std::size_t at = row;
    // Reading columns 0, 1, 2 in order skips one value each time; going back to an earlier column
    // walks again from the start of the row.
    if (row == lastRow_ && column >= lastColumn_) {
        from = lastColumn_;
        at = lastAt_;
    }
    for (; from < column; ++from)
        at = skip(data, at);
    lastRow_ = row;
    lastColumn_ = column;
    lastAt_ = at;
    return readValue(read(data, at), types_[std::size_t(column)]);
}

} // namespace visits::db::sqlite::detail
