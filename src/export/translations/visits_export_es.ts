<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Exportacao</name>
    <message>
        <source>E&amp;xporta</source>
        <comment>B_Exporta</comment>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <comment>Exporta1</comment>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>Exporta as linhas para uma planilha (CSV)</source>
        <comment>B_Exporta</comment>
        <translation>Exporta las filas a una hoja de cálculo (CSV)</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <comment>IDS_0</comment>
        <translation>Exportar a hoja de cálculo</translation>
    </message>
    <message>
        <source>Planilhas CSV (*.csv)</source>
        <comment>IDS_1</comment>
        <translation>Hojas de cálculo CSV (*.csv)</translation>
    </message>
    <message>
        <source>Exportando... %1 linhas gravadas</source>
        <comment>IDS_2</comment>
        <translation>Exportando... %1 filas grabadas</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <comment>IDS_3</comment>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
