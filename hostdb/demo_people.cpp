/*
 * Supplies the made-up people, documents, plates and word lists from which the demo data is built.
 * Everything random comes from the Random object the caller passes in, and each draw advances its
 * state, so the order of calls decides the results. The functions return finished text, and the
 * lists are plain constants to pick from. Documents get their check digits and punctuation from
 * the helpers in documents.h.
 */
#include "hostdb/demo_people.h"

#include "hostdb/documents.h"

namespace visits::hostdb::demo {

namespace {

// Full names are put together from this list and the next, both already in capitals as the demo
// rows store them.
const QStringList firstNames = {
    QStringLiteral("JOSÉ"),     QStringLiteral("JOÃO"),     QStringLiteral("ANTÔNIO"),  QStringLiteral("FRANCISCO"),
    QStringLiteral("CARLOS"),   QStringLiteral("PAULO"),    QStringLiteral("PEDRO"),    QStringLiteral("LUCAS"),
    QStringLiteral("LUIZ"),     QStringLiteral("MARCOS"),   QStringLiteral("GABRIEL"),  QStringLiteral("RAFAEL"),
    QStringLiteral("DANIEL"),   QStringLiteral("MARCELO"),  QStringLiteral("BRUNO"),    QStringLiteral("EDUARDO"),
    QStringLiteral("FELIPE"),   QStringLiteral("RODRIGO"),  QStringLiteral("SEBASTIÃO"), QStringLiteral("VALDIR"),
    QStringLiteral("MARIA"),    QStringLiteral("ANA"),      QStringLiteral("FRANCISCA"), QStringLiteral("ANTÔNIA"),
    QStringLiteral("ADRIANA"),  QStringLiteral("JULIANA"),  QStringLiteral("MÁRCIA"),   QStringLiteral("FERNANDA"),
    QStringLiteral("PATRÍCIA"), QStringLiteral("ALINE"),    QStringLiteral("SANDRA"),   QStringLiteral("CAMILA"),
    QStringLiteral("AMANDA"),   QStringLiteral("LETÍCIA"),  QStringLiteral("JÉSSICA"),  QStringLiteral("CLEUZA"),
};

const QStringList surnames = {
    QStringLiteral("SILVA"),     QStringLiteral("SANTOS"),   QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA"),
    QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"), QStringLiteral("ALVES"),    QStringLiteral("PEREIRA"),
    QStringLiteral("LIMA"),      QStringLiteral("GOMES"),    QStringLiteral("COSTA"),    QStringLiteral("RIBEIRO"),
    QStringLiteral("MARTINS"),   QStringLiteral("CARVALHO"), QStringLiteral("ALMEIDA"),  QStringLiteral("LOPES"),
    QStringLiteral("SOARES"),    QStringLiteral("FERNANDES"), QStringLiteral("VIEIRA"),  QStringLiteral("BARBOSA"),
    QStringLiteral("ROCHA"),     QStringLiteral("DIAS"),     QStringLiteral("NASCIMENTO"), QStringLiteral("ANDRADE"),
    QStringLiteral("MOREIRA"),   QStringLiteral("NUNES"),    QStringLiteral("MARQUES"),  QStringLiteral("MACHADO"),
    QStringLiteral("MENDES"),    QStringLiteral("FREITAS"),  QStringLiteral("CARDOSO"),  QStringLiteral("RAMOS"),
    QStringLiteral("GONÇALVES"), QStringLiteral("SANTANA"),  QStringLiteral("TEIXEIRA"), QStringLiteral("ARAÚJO"),
};

// Used only as the issuing state in randomRg(); it has no link to the city drawn for a person.
const QStringList states = {QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("GO"), QStringLiteral("SP"),
                            QStringLiteral("TO"), QStringLiteral("PR")};

} // namespace

// The state advances by a fixed odd step, so it runs through all 64-bit values before repeating.
// Unsigned overflow wraps around, and the arithmetic depends on that.
std::uint64_t Random::next()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // Each round folds high bits into low ones and multiplies, so that neighbouring states give
    // unrelated results. The low bits matter, because between() takes a remainder.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Both ends are included: between(6, 12) takes the remainder by 7, which is 0 to 6, and adds 6.
// High must not be below low; at low - 1 the divisor would be zero. Even a range of one value uses
// up a draw.
int Random::between(int low, int high)
{
    return low + int(next() % std::uint64_t(high - low + 1));
}

QString personName(Random &random)
{
    QString name = random.pick(firstNames) + u' ' + random.pick(surnames);
    // The second surname is picked independently of the first, so a name may carry the same one
    // twice.
    if (random.chance(70))
        name += u' ' + random.pick(surnames);
    return name;
}

// The result is text, so leading zeros stay and the length is exactly count; a count of zero gives
// an empty string.
QString randomDigits(Random &random, int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + random.between(0, 9));
    return digits;
}

QString randomCpf(Random &random)
{
    QString nine;
    do {
        // Draws all nine again when they are one repeated digit, so the check digits are computed
        // only for an accepted number.
        nine = randomDigits(random, 9);
    } while (nine == QString(9, nine[0])); // 111.111.111-11 and the like are not issued
    return formatCpf(nine + cpfCheckDigits(nine));
}

// Gives three letters, a digit, a digit or letter, and two digits: ABC1234 in the old form or
// ABC1D23 in the Mercosul one.
QString randomPlate(Random &random)
{
    QString plate;
    for (int i = 0; i < 3; ++i)
        plate += QChar(u'A' + random.between(0, 25));
    plate += QChar(u'0' + random.between(0, 9));
    // The Mercosul plates issued since 2018 have a letter in the fifth place.
    plate += random.chance(40) ? QChar(u'A' + random.between(0, 9)) : QChar(u'0' + random.between(0, 9));
    plate += randomDigits(random, 2);
    return plate;
}

// Writes one number in the different ways people give it. For 1234567 and MS the forms are
// "1234567 SSP/MS", "MS-1.234.567" and "1234567".
QString randomRg(Random &random)
{
    const QString digits = randomDigits(random, 7);
    // Drawn before the form is chosen, so it is drawn even when the plain form leaves it out.
    const QString state = random.pick(states);
    switch (random.between(0, 2)) {
    case 0: return digits + QStringLiteral(" SSP/") + state;
    // The cuts after the first and fourth digits assume the seven digits drawn above.
    case 1: return state + u'-' + digits.left(1) + u'.' + digits.mid(1, 3) + u'.' + digits.mid(4);
    default: return digits;
    }
}

// The demo writes one firm to ENTIDADE for each entry, so the length of this list sets how many
// there are and which ids they take.
const QStringList firmNames = {
    QStringLiteral("FAZENDA SÃO JOÃO DO PARDO"),         QStringLiteral("FAZENDA BOA ESPERANÇA"),
    QStringLiteral("FAZENDA TRÊS MARIAS"),               QStringLiteral("AGROPECUÁRIA RIO NEGRO LTDA"),
    QStringLiteral("TRANSPORTADORA RIO PARDO LTDA"),     QStringLiteral("TRANSBOI TRANSPORTES DE BOVINOS LTDA"),
    QStringLiteral("EMBALAGENS PANTANAL LTDA"),          QStringLiteral("CERRADO NUTRIÇÃO ANIMAL LTDA"),
    QStringLiteral("REFRIGERAÇÃO CAMPO GRANDE LTDA"),    QStringLiteral("LABORATÓRIO AGROANÁLISES LTDA"),
    QStringLiteral("AUTO POSTO CAPIVARA LTDA"),          QStringLiteral("GLP CENTRO-OESTE COMÉRCIO DE GÁS LTDA"),
    QStringLiteral("METALÚRGICA SUL-MATO-GROSSENSE LTDA"), QStringLiteral("CALDEIRAS E VAPOR MS LTDA"),
    QStringLiteral("SEGURANÇA PATRIMONIAL ALFA LTDA"),   QStringLiteral("UNIFORMES E EPI PANTANAL LTDA"),
    QStringLiteral("COOPERATIVA DOS PECUARISTAS DO BOLSÃO"), QStringLiteral("FAZENDA SANTA RITA"),
    QStringLiteral("FAZENDA PORTEIRA VERMELHA"),         QStringLiteral("CONSULTORIA AMBIENTAL IPÊ LTDA"),
};

// Free text for the visitor's firm. Some entries are short forms of names in firmNames, but
// nothing ties the two lists together.
const QStringList visitorFirms = {
    QStringLiteral("TRANSPORTADORA RIO PARDO"),   QStringLiteral("TRANSBOI"),
    QStringLiteral("SIF - INSPEÇÃO FEDERAL"),     QStringLiteral("IAGRO"),
    QStringLiteral("EMBALAGENS PANTANAL"),        QStringLiteral("CERRADO NUTRIÇÃO ANIMAL"),
    QStringLiteral("REFRIGERAÇÃO CAMPO GRANDE"),  QStringLiteral("LABORATÓRIO AGROANÁLISES"),
    QStringLiteral("ENERGISA"),                   QStringLiteral("CORPO DE BOMBEIROS"),
    QStringLiteral("FAZENDA BOA ESPERANÇA"),      QStringLiteral("FAZENDA SÃO JOÃO DO PARDO"),
    QStringLiteral("CALDEIRAS E VAPOR MS"),       QStringLiteral("GLP CENTRO-OESTE"),
    QStringLiteral("PARTICULAR"),                 QStringLiteral("AUTÔNOMO"),
    QStringLiteral("CORREIOS"),                   QStringLiteral("BANCO DO CERRADO"),
};

// Drawn together with a plate: a visitor has both or neither.
const QStringList vehicles = {
    QStringLiteral("CAMINHÃO BOIADEIRO"), QStringLiteral("CARRETA BOIADEIRA"), QStringLiteral("CAMINHÃO BAÚ"),
    QStringLiteral("SCANIA R450"),        QStringLiteral("VOLVO FH 540"),      QStringLiteral("MERCEDES ACCELO"),
    QStringLiteral("TOYOTA HILUX"),       QStringLiteral("CHEVROLET S10"),     QStringLiteral("FORD RANGER"),
    QStringLiteral("FIAT STRADA"),        QStringLiteral("FIAT TORO"),         QStringLiteral("VW SAVEIRO"),
    QStringLiteral("VW GOL"),             QStringLiteral("HONDA CG 160"),      QStringLiteral("RENAULT DUSTER"),
};

// The last entry contains a line break, so the demo data includes a note of more than one line.
const QStringList notes = {
    QStringLiteral("ENTREGA DE EMBALAGENS"),        QStringLiteral("AUDITORIA DO SIF"),
    QStringLiteral("MANUTENÇÃO DA CÂMARA FRIA"),    QStringLiteral("ENTREGA DE GADO"),
    QStringLiteral("ENTREVISTA DE EMPREGO"),        QStringLiteral("VISITA TÉCNICA"),
    QStringLiteral("COLETA DE AMOSTRAS"),           QStringLiteral("REUNIÃO COMERCIAL"),
    QStringLiteral("RETIRADA DE COUROS"),           QStringLiteral("ABASTECIMENTO DE GLP"),
    QStringLiteral("VISTORIA DO CORPO DE BOMBEIROS"), QStringLiteral("LEITURA DO MEDIDOR DE ENERGIA"),
    QStringLiteral("ENTREGA DE UNIFORMES\nCONFERIDO PELO ALMOXARIFADO"),
};

// With 48 employees and 12 titles, titles repeat; they are drawn without regard to the employee's
// company.
const QStringList jobTitles = {
    QStringLiteral("GERENTE INDUSTRIAL"),      QStringLiteral("SUPERVISOR DE ABATE"),
    QStringLiteral("ANALISTA DE QUALIDADE"),   QStringLiteral("VETERINÁRIO RESPONSÁVEL"),
    QStringLiteral("COMPRADOR DE GADO"),       QStringLiteral("TÉCNICO DE SEGURANÇA"),
    QStringLiteral("ASSISTENTE DE RH"),        QStringLiteral("ENCARREGADO DE MANUTENÇÃO"),
    QStringLiteral("ALMOXARIFE"),              QStringLiteral("ANALISTA FINANCEIRO"),
    QStringLiteral("SUPERVISOR DE EXPEDIÇÃO"), QStringLiteral("OPERADOR DE CALDEIRA"),
};

// Each entry must be the city, a slash and the state, because the demo writer splits it there into
// two columns. Without the slash the state would be empty.
const QStringList cities = {
    QStringLiteral("CAMPO GRANDE/MS"), QStringLiteral("NAVIRAÍ/MS"),   QStringLiteral("TRÊS LAGOAS/MS"),
    QStringLiteral("DOURADOS/MS"),     QStringLiteral("ARAGUAÍNA/TO"), QStringLiteral("RIO VERDE/GO"),
    QStringLiteral("CUIABÁ/MT"),       QStringLiteral("PRESIDENTE PRUDENTE/SP"),
};

} // namespace visits::hostdb::demo
