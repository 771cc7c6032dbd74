<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <comment>F_Erro</comment>
        <translation>Message</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <comment>Copiarinformaestcnicas1</comment>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <comment>Fechar1</comment>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <comment>F_ProcessarContabilizacaoInconsistencia</comment>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <comment>B_Imprime</comment>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <comment>B_Sair</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>Sair1</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <comment>B_Sair</comment>
        <translation>Close the window</translation>
    </message>
</context>
</TS>
