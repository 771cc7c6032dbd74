<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Exportacao</name>
    <message>
        <source>E&amp;xporta</source>
        <comment>B_Exporta</comment>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <comment>Exporta1</comment>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Exporta as linhas para uma planilha (CSV)</source>
        <comment>B_Exporta</comment>
        <translation>Exports the rows to a spreadsheet (CSV)</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <comment>IDS_0</comment>
        <translation>Export to spreadsheet</translation>
    </message>
    <message>
        <source>Planilhas CSV (*.csv)</source>
        <comment>IDS_1</comment>
        <translation>CSV spreadsheets (*.csv)</translation>
    </message>
    <message>
        <source>Exportando... %1 linhas gravadas</source>
        <comment>IDS_2</comment>
        <translation>Exporting... %1 rows written</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <comment>IDS_3</comment>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
