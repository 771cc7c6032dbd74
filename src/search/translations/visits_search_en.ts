<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OrdenaColuna</name>
    <message>
        <source>Erro no filtro!</source>
        <comment>IDS_0</comment>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>SearchForm</name>
    <message>
        <source>Pesquisa </source>
        <comment>F_Pesquisa</comment>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <comment>B_Cancela</comment>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <comment>B_Tabela</comment>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Cancela</source>
        <comment>Cancela1</comment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <comment>RadioMaiuscula</comment>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <comment>RadioMinuscula</comment>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <comment>RadioIdentico</comment>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <comment>Label1</comment>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <comment>RadioButton1</comment>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <comment>RadioButton2</comment>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <comment>RadioButton3</comment>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>B_Pesquisa</comment>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar2</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <comment>RadioButton1</comment>
        <translation>Searches the whole contents of the field</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <comment>RadioButton2</comment>
        <translation>Searches the beginning of the field</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <comment>RadioButton3</comment>
        <translation>Searches the end of the field</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>B_Pesquisa</comment>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar2</comment>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <comment>B_Localiza</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <comment>Localizar2</comment>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <comment>B_Localiza</comment>
        <translation>Finds a record</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <comment>B_Localiza</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localizar1</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <comment>Localizar2</comment>
        <translation>Find</translation>
    </message>
    <message>
        <source>Ativos</source>
        <comment>chkAtivos</comment>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <comment>chkInativos</comment>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <comment>B_Localiza</comment>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <comment>b_SelecionarTodos</comment>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <comment>b_DesmarcarTodos</comment>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <comment>b_InverterSelecao</comment>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <comment>IDS_0</comment>
        <translation>Choose one of the situations, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
</TS>
