#pragma once
// An error of the web-service layer: a contract that is not registered, an
// argument a call cannot carry, an answer that is not what the contract says.
#include <QString>
#include <stdexcept>

namespace visits::soap {

class SoapError : public std::runtime_error {
public:
    explicit SoapError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace visits::soap
