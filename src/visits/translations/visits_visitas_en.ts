<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>EarlierDayLegend</name>
    <message>
        <source>Pendente desde um dia anterior: entrou antes de hoje e ainda não saiu</source>
        <comment>L_Legenda</comment>
        <translation>Open since an earlier day: entered before today and has not left yet</translation>
    </message>
</context>
<context>
    <name>TF_Visita</name>
    <message>
        <source>E&amp;vacuação</source>
        <comment>B_Evacuacao</comment>
        <translation>E&amp;vacuation</translation>
    </message>
    <message>
        <source>E&amp;vacuação</source>
        <comment>Evacuacao1</comment>
        <translation>E&amp;vacuation</translation>
    </message>
    <message>
        <source>&amp;Revisão</source>
        <comment>B_Revisao</comment>
        <translation>&amp;Review</translation>
    </message>
    <message>
        <source>&amp;Revisão</source>
        <comment>Revisao1</comment>
        <translation>&amp;Review</translation>
    </message>
    <message>
        <source>Estatís&amp;ticas</source>
        <comment>B_Estatisticas</comment>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>Estatís&amp;ticas</source>
        <comment>Estatisticas1</comment>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>Lista de quem está na planta</source>
        <comment>B_Evacuacao</comment>
        <translation>List of who is on site</translation>
    </message>
    <message>
        <source>Revisa as visitas pendentes de dias anteriores</source>
        <comment>B_Revisao</comment>
        <translation>Reviews the visits left open from earlier days</translation>
    </message>
    <message>
        <source>Números e gráficos das visitas do período</source>
        <comment>B_Estatisticas</comment>
        <translation>Figures and charts of the period's visits</translation>
    </message>
</context>
</TS>
