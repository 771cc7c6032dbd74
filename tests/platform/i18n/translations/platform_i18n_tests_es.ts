<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TF_Derivada</name>
    <message>
        <source>Visitas</source>
        <comment>F_Derivada</comment>
        <translation>Visitas</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <comment>B_Novo</comment>
        <translation>&amp;Incluir</translation>
    </message>
    <message>
        <source>Deseja excluir a visita?</source>
        <comment>IDS_0</comment>
        <translation>¿Desea borrar la visita?</translation>
    </message>
</context>
<context>
    <name>TF_Teste</name>
    <message>
        <source>&amp;Novo</source>
        <comment>B_Novo</comment>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Listagem </source>
        <comment>IDS_1</comment>
        <translation>Listado</translation>
    </message>
    <message>
        <source>Janela de teste</source>
        <comment>F_Teste</comment>
        <translation>Ventana de prueba</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <comment>Novo1</comment>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>B_Sair</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Período</source>
        <comment>Label1</comment>
        <translation>Período</translation>
    </message>
    <message>
        <source>Critérios</source>
        <comment>GroupBox1</comment>
        <translation>Criterios</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <comment>PopupMenu1</comment>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <comment>B_Novo</comment>
        <translation>Crea un registro nuevo</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <comment>IDS_0</comment>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Só em português</source>
        <comment>IDS_2</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
