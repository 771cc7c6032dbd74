<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>OrdenaColuna</name>
    <message>
        <source>Erro no filtro!</source>
        <comment>IDS_0</comment>
        <translation>Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Pesquisa </source>
        <comment>F_Pesquisa</comment>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <comment>B_Cancela</comment>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <comment>B_Tabela</comment>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Cancela</source>
        <comment>Cancela1</comment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <comment>RadioMaiuscula</comment>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <comment>RadioMinuscula</comment>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <comment>RadioIdentico</comment>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <comment>Label1</comment>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <comment>RadioButton1</comment>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <comment>RadioButton2</comment>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <comment>RadioButton3</comment>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>B_Pesquisa</comment>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar2</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <comment>RadioButton1</comment>
        <translation>Considera el contenido del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <comment>RadioButton2</comment>
        <translation>Considera el inicio del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <comment>RadioButton3</comment>
        <translation>Considera el final del campo para ejecutar la búsqueda</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>B_Pesquisa</comment>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar2</comment>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <comment>B_Localiza</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <comment>Localizar2</comment>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <comment>B_Localiza</comment>
        <translation>Localiza un registro</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <comment>B_Localiza</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <comment>Localizar2</comment>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Ativos</source>
        <comment>chkAtivos</comment>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <comment>chkInativos</comment>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <comment>B_Localiza</comment>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <comment>b_SelecionarTodos</comment>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <comment>b_DesmarcarTodos</comment>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <comment>b_InverterSelecao</comment>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <comment>IDS_0</comment>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
</TS>
