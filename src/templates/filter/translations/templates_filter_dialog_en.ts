<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <comment>F_FiltroGlobal2</comment>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <comment>B_Cancela</comment>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <comment>Label5</comment>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <comment>Label1</comment>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <comment>Label2</comment>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <comment>Label3</comment>
        <translation>Value</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <comment>IDS_0</comment>
        <translation>Error in the Selection Criteria!</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <comment>IDS_1</comment>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <comment>IDS_2</comment>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
</context>
</TS>
