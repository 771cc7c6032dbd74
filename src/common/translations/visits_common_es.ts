<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <comment>F_Erro</comment>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <comment>Copiarinformaestcnicas1</comment>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <comment>Fechar1</comment>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <comment>F_ProcessarContabilizacaoInconsistencia</comment>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <comment>B_Imprime</comment>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <comment>B_Sair</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>Sair1</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <comment>B_Sair</comment>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
</TS>
