#pragma once
// The base of every data class a web-service contract carries. Arrays of
// such objects own their items: destroying the array destroys the objects.
#include "platform/soap/soap_error.h"

#include <memory>
#include <vector>

namespace visits::soap {

class TRemotable {
public:
    TRemotable() = default;
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;
    virtual ~TRemotable();
};

template <class T>
using RemotableArray = std::vector<std::unique_ptr<T>>;

// Hands the items over as objects of class U; throws SoapError naming what
// the items are when one is of another class.
template <class U>
RemotableArray<U> downcast(RemotableArray<TRemotable> items, const QString &what)
{
    RemotableArray<U> typed;
    typed.reserve(items.size());
    for (std::unique_ptr<TRemotable> &item : items) {
        if (item && !dynamic_cast<U *>(item.get()))
            throw SoapError(QStringLiteral("An item of %1 is of the wrong class").arg(what));
        typed.emplace_back(static_cast<U *>(item.release()));
    }
    return typed;
}

} // namespace visits::soap
