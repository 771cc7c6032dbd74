<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>EarlierDayLegend</name>
    <message>
        <source>Pendente desde um dia anterior: entrou antes de hoje e ainda não saiu</source>
        <comment>L_Legenda</comment>
        <translation>Pendiente desde un día anterior: entró antes de hoy y aún no salió</translation>
    </message>
</context>
<context>
    <name>TF_Visita</name>
    <message>
        <source>E&amp;vacuação</source>
        <comment>B_Evacuacao</comment>
        <translation>E&amp;vacuación</translation>
    </message>
    <message>
        <source>E&amp;vacuação</source>
        <comment>Evacuacao1</comment>
        <translation>E&amp;vacuación</translation>
    </message>
    <message>
        <source>&amp;Revisão</source>
        <comment>B_Revisao</comment>
        <translation>&amp;Revisión</translation>
    </message>
    <message>
        <source>&amp;Revisão</source>
        <comment>Revisao1</comment>
        <translation>&amp;Revisión</translation>
    </message>
    <message>
        <source>Estatís&amp;ticas</source>
        <comment>B_Estatisticas</comment>
        <translation>Estadís&amp;ticas</translation>
    </message>
    <message>
        <source>Estatís&amp;ticas</source>
        <comment>Estatisticas1</comment>
        <translation>Estadís&amp;ticas</translation>
    </message>
    <message>
        <source>Lista de quem está na planta</source>
        <comment>B_Evacuacao</comment>
        <translation>Lista de quién está en la planta</translation>
    </message>
    <message>
        <source>Revisa as visitas pendentes de dias anteriores</source>
        <comment>B_Revisao</comment>
        <translation>Revisa las visitas pendientes de días anteriores</translation>
    </message>
    <message>
        <source>Números e gráficos das visitas do período</source>
        <comment>B_Estatisticas</comment>
        <translation>Números y gráficos de las visitas del período</translation>
    </message>
</context>
</TS>
