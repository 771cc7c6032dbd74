/*
 * Fills a new host database with demo rows: companies, user rights, people and firms, employees,
 * and a year of visits up to today. One DemoWriter carries the random generator, the running ids
 * and the lists of people, employees and visitors from step to step. Each step draws on what
 * earlier ones left there, so their order in writeDemoData() matters. The generator starts from a
 * fixed seed, and dates are counted back from the day passed in. Last, the visit sequence is moved
 * past the ids used.
 */
#include "hostdb/demo_data.h"

#include "hostdb/demo_people.h"
#include "hostdb/documents.h"
#include "hostdb/native.h"

#include <QDateTime>
#include <vector>

namespace visits::hostdb {

using demo::Random;

namespace {

// The root and branch make the first twelve digits of the CNPJ, such as 27418634 and 0001; the two
// check digits are computed when the row is written, so they are not kept here.
struct Company {
    int code;
    const char16_t *name;
    const char16_t *tradeName;
    const char16_t *city;
    const char16_t *state;
    const char *cnpjRoot; // 8 digits: the branches of one firm share it
    const char *branch;   // 4 digits
};

constexpr Company groupCompanies[] = {
    {1, u"FRIGORÍFICO BOA VISTA LTDA", u"BOA VISTA MATRIZ", u"CAMPO GRANDE", u"MS", "27418634", "0001"},
    {2, u"FRIGORÍFICO BOA VISTA LTDA - FILIAL NAVIRAÍ", u"BOA VISTA NAVIRAÍ", u"NAVIRAÍ", u"MS", "27418634", "0002"},
    {3, u"FRIGORÍFICO BOA VISTA LTDA - FILIAL ARAGUAÍNA", u"BOA VISTA ARAGUAÍNA", u"ARAGUAÍNA", u"TO", "27418634",
     "0003"},
    {4, u"CURTUME BOA VISTA S.A.", u"CURTUME BOA VISTA", u"TRÊS LAGOAS", u"MS", "31962870", "0001"},
    {5, u"BOA VISTA TRANSPORTES E LOGÍSTICA LTDA", u"BV LOG", u"CAMPO GRANDE", u"MS", "40551293", "0001"},
    {6, u"AGROPECUÁRIA SANTA LUZIA LTDA", u"FAZENDA SANTA LUZIA", u"RIO VERDE DE MATO GROSSO", u"MS", "08817745",
     "0001"},
};

// Users of the demo and what they may not do: the gatehouse may not delete,
// a read-only user may do nothing.
struct DemoUser {
    const char *name;
    int noInsert, noUpdate, noDelete;
};
constexpr DemoUser demoUsers[] = {{"PORTARIA", 0, 0, 1}, {"CONSULTA", 1, 1, 1}, {"SUPERVISOR", 0, 0, 0}};

// A person or firm as written to ENTIDADE. The document is already punctuated, and id is the key
// that employee rows refer to.
struct Person {
    int id;
    QString name;
    QString document;
};

struct Visitor {
    QString name;
    QString document; // empty: none given
    QString firm;
    QString vehicle;
    QString plate;
    int employee; // 0: none
    int company;  // 0: none
};

// A null QVariant stands for a missing value, so that an absent document or plate is not stored as
// empty text.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Zero is the "none" mark in Visitor, so no real employee or company may have the code 0.
QVariant orNull(int code)
{
    return code == 0 ? QVariant() : QVariant(qint64(code));
}

// "CAMPO GRANDE/MS" is cut at the slash: this returns CAMPO GRANDE, and state() returns MS.
QString city(const QString &cityAndState)
{
    return cityAndState.section(u'/', 0, 0);
}

QString state(const QString &cityAndState)
{
    return cityAndState.section(u'/', 1, 1);
}

// All methods draw from the same generator, so adding, removing or moving a single draw changes
// all the data drawn after it.
class DemoWriter {
public:
    DemoWriter(db::Connection &connection, const QDate &today) : c_(connection), today_(today) {}

    void companies()
    {
        for (const Company &company : groupCompanies) {
            const QString twelve = QLatin1String(company.cnpjRoot) + QLatin1String(company.branch);
            insertRow(c_, QStringLiteral("KORVE_FIS.EMPRESA"),
                      {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"),
                       QStringLiteral("CNPJ"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
                       QStringLiteral("LOGOTIPO")},
                      {qint64(company.code), QString::fromUtf16(company.name), QString::fromUtf16(company.tradeName),
                       formatCnpj(twelve + cnpjCheckDigits(twelve)), QString::fromUtf16(company.city),
                       QString::fromUtf16(company.state), companyLogo(company.code)});
        }
    }

    // The names passed in get company access only; rows in DIREITOS_USUARIO are written for the
    // fixed demo users.
    void access(const QStringList &users)
    {
        QStringList everyone = users;
        for (const DemoUser &user : demoUsers) {
            everyone << QLatin1String(user.name);
            insertRow(c_, QStringLiteral("KORVE.DIREITOS_USUARIO"),
                      {QStringLiteral("USUARIO"), QStringLiteral("NO_INSERT"), QStringLiteral("NO_UPDATE"),
                       QStringLiteral("NO_DELETE")},
                      {QLatin1String(user.name), qint64(user.noInsert), qint64(user.noUpdate), qint64(user.noDelete)});
        }
        // A name passed in may equal another one or a demo user's, which would insert the same
        // user and company pair twice. The comparison respects case.
        everyone.removeDuplicates();
        // Everyone works with the group's plants, not with the farm (company 6).
        for (const QString &user : everyone)
            for (int code = 1; code <= 5; ++code)
                insertRow(c_, QStringLiteral("KORVE.USUARIO_EMPRESA"),
                          {QStringLiteral("USUARIO"), QStringLiteral("CODIGO_EMPRESA")}, {user, qint64(code)});
    }

    // Persons and firms; the first ones become the employees.
    void entities()
    {
        // People get the ids 1 to 170. The first 60 are active without a draw, which covers the 48
        // who become employees.
        for (int i = 0; i < 170; ++i) {
            const QString where = random_.pick(demo::cities);
            Person person{nextEntity_++, demo::personName(random_), demo::randomCpf(random_)};
            // Most are active; some were deactivated, a few never had the flag set.
            const QVariant active = i < 60 || random_.chance(80) ? QVariant(qint64(1))
                : random_.chance(50)                             ? QVariant(qint64(0))
                                                                 : QVariant();
            insertEntity(person, QStringLiteral("F"), active, where);
            people_.push_back(person);
        }
        // Firms continue the id sequence but are not added to people_, so none of them can turn up
        // as an employee or a visitor.
        for (const QString &firm : demo::firmNames) {
            // Eight random digits as the root and 0001 as the branch, completed by the check
            // digits.
            const QString twelve = demo::randomDigits(random_, 8) + QStringLiteral("0001");
            Person entity{nextEntity_++, firm, formatCnpj(twelve + cnpjCheckDigits(twelve))};
            insertEntity(entity, QStringLiteral("J"), qint64(1), random_.pick(demo::cities));
        }
    }

    void employees()
    {
        // Needs at least 48 entries in people_, so entities() must have run.
        for (int i = 0; i < 48; ++i) {
            const Person &person = people_[size_t(i)];
            const int code = 1001 + i;
            insertRow(c_, QStringLiteral("KORVE_RH.FUNCIONARIO"),
                      {QStringLiteral("CODIGO_FUNCIONARIO"), QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE"),
                       QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CARGO")},
                      {qint64(code), person.name, qint64(person.id), qint64(i % 7 == 6 ? 4 : 1 + i % 3),
                       random_.pick(demo::jobTitles)});
            // Kept for makeVisitors(), which picks the employee visited from these codes, 1001 to
            // 1048.
            employees_.push_back(code);
        }
    }

    void visits()
    {
        // Must come first, since visit() picks from visitors_.
        makeVisitors();
        // Runs from 365 days ago to yesterday; today has its own loop below.
        for (QDate day = today_.addDays(-365); day < today_; day = day.addDays(1)) {
            // Qt counts from Monday as 1 to Sunday as 7, so a working day gets 6 to 12 visits, a
            // Saturday 1 to 4 and a Sunday one at most.
            const int weekday = day.dayOfWeek();
            const int count = weekday <= 5 ? random_.between(6, 12) : weekday == 6 ? random_.between(1, 4)
                                                                                   : random_.between(0, 1);
            for (int i = 0; i < count; ++i) {
                // Entries fall between 06:00 and 17:00. With a stay of 10 to 240 minutes the
                // latest exit is 21:00, so no visit runs past midnight. Ids rise from day to day,
                // but within a day they do not follow the entry time.
                const QDateTime entry(day, QTime(6, 0).addSecs(60 * random_.between(0, 11 * 60)));
                // Now and then the guard forgot to record an exit last week.
                const bool forgotten = day.daysTo(today_) <= 7 && random_.chance(3);
                visit(entry, forgotten ? QDateTime() : entry.addSecs(60 * random_.between(10, 240)));
            }
        }
        // Today: some visitors are still inside, a few have left.
        for (int i = 0; i < 7; ++i) {
            // Entries come every 35 minutes from 06:30 to 10:00. Those with i = 0, 3 and 6 leave
            // after 50 minutes, at 07:20, 09:05 and 10:50; the other four have no exit.
            const QDateTime entry(today_, QTime(6, 30).addSecs(35 * 60 * i));
            visit(entry, i % 3 == 0 ? entry.addSecs(50 * 60) : QDateTime());
        }
    }

    // nextVisit_ is the next free id, so the last one used is one less.
    int lastVisit() const { return nextVisit_ - 1; }

private:
    void insertEntity(const Person &entity, const QString &kind, const QVariant &active, const QString &where)
    {
        insertRow(c_, QStringLiteral("KORVE_VEN.ENTIDADE"),
                  {QStringLiteral("ID_ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("CPF_CNPJ"),
                   QStringLiteral("TIPO_PESSOA"), QStringLiteral("ATIVA"), QStringLiteral("CIDADE"),
                   QStringLiteral("UF")},
                  {qint64(entity.id), entity.name, entity.document, kind, active, city(where), state(where)});
    }

    // Who comes to the gate: registered people (some typing their CPF without
    // punctuation), people with a CPF or an identity card only, a few with no
    // document at all. Each comes back now and then, usually to the same
    // employee and plant.
    void makeVisitors()
    {
        for (int i = 0; i < 320; ++i) {
            Visitor v;
            // Splits the visitors by range: 1 to 40 registered people, 41 to 75 a CPF, 76 to 95 an
            // identity card, 96 to 100 no document.
            const int kind = random_.between(1, 100);
            if (kind <= 40) {
                // Starts at 48 to pass over the employees, who hold the first 48 places in
                // people_.
                const Person &person = people_[size_t(random_.between(48, int(people_.size()) - 1))];
                v.name = person.name;
                v.document = random_.chance(30) ? QString(person.document).remove(u'.').remove(u'-') : person.document;
            } else {
                v.name = demo::personName(random_);
                v.document = kind <= 75 ? demo::randomCpf(random_) : kind <= 95 ? demo::randomRg(random_) : QString();
            }
            v.firm = random_.chance(90) ? random_.pick(demo::visitorFirms) : QString();
            if (random_.chance(75)) {
                v.vehicle = random_.pick(demo::vehicles);
                v.plate = demo::randomPlate(random_);
            }
            v.employee = random_.chance(85) ? random_.pick(employees_) : 0;
            // Company 1 is favoured, 2 to 5 share the rest, and 0 leaves the plant open. Company 6
            // is not drawn, in line with access().
            v.company = random_.chance(90) ? (random_.chance(70) ? 1 : random_.between(2, 5)) : 0;
            visitors_.push_back(v);
        }
    }

    void visit(const QDateTime &entry, const QDateTime &exit)
    {
        // A few regulars come far more often than the rest.
        const int index = random_.chance(30) ? random_.between(0, 19) : random_.between(0, int(visitors_.size()) - 1);
        const Visitor &v = visitors_[size_t(index)];
        const QString note = random_.chance(20) ? random_.pick(demo::notes) : QString();
        insertRow(c_, QStringLiteral("KORVE_PEC.VISITANTE"),
                  {QStringLiteral("ID_VISITANTE"), QStringLiteral("DATA"), QStringLiteral("NOME_VISITANTE"),
                   QStringLiteral("RG_CPF"), QStringLiteral("EMPRESA"), QStringLiteral("VEICULO"),
                   QStringLiteral("PLACA"), QStringLiteral("CODIGO_FUNCIONARIO"), QStringLiteral("CODIGO_EMPRESA"),
                   QStringLiteral("HORA_ENTRADA"), QStringLiteral("HORA_SAIDA"), QStringLiteral("OBSERVACAO")},
                  {qint64(nextVisit_++), entry.date().startOfDay(), v.name, orNull(v.document),
                   orNull(v.firm), orNull(v.vehicle), orNull(v.plate), orNull(v.employee), orNull(v.company), entry,
                   exit.isValid() ? QVariant(exit) : QVariant(), orNull(note)});
    }

    db::Connection &c_;
    const QDate today_;
    // The fixed seed makes repeated runs draw the same sequence; a new value changes all the
    // random data.
    Random random_{20240611};
    int nextEntity_ = 1;
    int nextVisit_ = 1;
    // In order of id: places 0 to 47 belong to the employees, and both employees() and
    // makeVisitors() rely on that.
    std::vector<Person> people_;
    std::vector<int> employees_;
    std::vector<Visitor> visitors_;
};

} // namespace

// Called by create() inside its transaction, so a failure here undoes the whole creation.
void writeDemoData(db::Connection &connection, const QStringList &users, const QDate &today)
{
    DemoWriter writer(connection, today);
    writer.companies();
    writer.access(users);
    writer.entities();
    writer.employees();
    writer.visits();
    // The sequence goes on after the demo's visits.
    const QByteArray last = QByteArray::number(writer.lastVisit());
    // SQLite keeps its sequences as rows of a table, PostgreSQL has real ones. After setval the
    // next nextval returns last + 1, so the first visit entered by a user does not collide with a
    // demo id.
    if (connection.engine() == db::Engine::SQLite)
        runNative(connection, R"(UPDATE "KORVE.SEQUENCES" SET "LAST_VALUE" = )" + last
                                  + R"( WHERE "NAME" = 'KORVE_PEC.SQ_VISITANTE')");
    else
        runNative(connection, R"(SELECT setval('"KORVE_PEC"."SQ_VISITANTE"', )" + last + ")");
}

} // namespace visits::hostdb
