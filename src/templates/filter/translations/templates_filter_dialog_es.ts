<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <comment>F_FiltroGlobal2</comment>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <comment>B_Cancela</comment>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <comment>Label5</comment>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <comment>Label1</comment>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <comment>Label2</comment>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <comment>Label3</comment>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <comment>IDS_0</comment>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <comment>IDS_1</comment>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <comment>IDS_2</comment>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
</context>
</TS>
