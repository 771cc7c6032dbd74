#pragma once
// A demo plant: the companies of a meat-packing group in Mato Grosso do Sul
// and Tocantins with small logos, people and firms with valid CPF/CNPJ,
// employees linked to their person records, a year of gatehouse visits (the
// same ones for the same day of creation) and a few visitors still inside today.
#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace visits::db {
class Connection;
}

namespace visits::hostdb {

// Writes the demo rows; `users` get rights rows and access to the companies.
void writeDemoData(db::Connection &connection, const QStringList &users, const QDate &today);

// A small PNG logo for the company with this code.
QByteArray companyLogo(int code);

} // namespace visits::hostdb
