<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_Derivada</name>
    <message>
        <source>Visitas</source>
        <comment>F_Derivada</comment>
        <translation>Visits</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <comment>B_Novo</comment>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Deseja excluir a visita?</source>
        <comment>IDS_0</comment>
        <translation>Delete the visit?</translation>
    </message>
</context>
<context>
    <name>TF_Teste</name>
    <message>
        <source>&amp;Novo</source>
        <comment>B_Novo</comment>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Listagem </source>
        <comment>IDS_1</comment>
        <translation>Report</translation>
    </message>
    <message>
        <source>Janela de teste</source>
        <comment>F_Teste</comment>
        <translation>Test window</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <comment>Novo1</comment>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>B_Sair</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Período</source>
        <comment>Label1</comment>
        <translation>Period</translation>
    </message>
    <message>
        <source>Critérios</source>
        <comment>GroupBox1</comment>
        <translation>Criteria</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <comment>PopupMenu1</comment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <comment>B_Novo</comment>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <comment>IDS_0</comment>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Só em português</source>
        <comment>IDS_2</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
