<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PreviewWindow</name>
    <message>
        <source>&amp;Imprimir</source>
        <comment>Print</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Salvar PDF</source>
        <comment>Save</comment>
        <translation>&amp;Save PDF</translation>
    </message>
    <message>
        <source>Primeira</source>
        <comment>FirstPage</comment>
        <translation>First</translation>
    </message>
    <message>
        <source>Anterior</source>
        <comment>PriorPage</comment>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Próxima</source>
        <comment>NextPage</comment>
        <translation>Next</translation>
    </message>
    <message>
        <source>Última</source>
        <comment>LastPage</comment>
        <translation>Last</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <comment>ZoomFit</comment>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Aumentar</source>
        <comment>ZoomIn</comment>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Diminuir</source>
        <comment>ZoomOut</comment>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <comment>Close</comment>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Não foi possível imprimir: a impressora ou o arquivo não aceita gravação.</source>
        <comment>CANNOT_START</comment>
        <translation>Could not print: the printer or the file does not accept writing.</translation>
    </message>
    <message>
        <source>A impressora não aceitou uma nova página.</source>
        <comment>NEW_PAGE</comment>
        <translation>The printer did not accept a new page.</translation>
    </message>
    <message>
        <source>A impressora não concluiu o trabalho de impressão.</source>
        <comment>NOT_FINISHED</comment>
        <translation>The printer did not finish the print job.</translation>
    </message>
    <message>
        <source>A impressão falhou e foi cancelada: %1</source>
        <comment>ABORTED</comment>
        <translation>Printing failed and the job was cancelled: %1</translation>
    </message>
    <message>
        <source>A impressão falhou e a impressora não permitiu cancelá-la; confira o que foi impresso: %1</source>
        <comment>NOT_ABORTED</comment>
        <translation>Printing failed and the printer would not let the job be cancelled; check what was printed: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <comment>CANNOT_WRITE</comment>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível guardar as páginas do relatório em %1: %2</source>
        <comment>SPOOL</comment>
        <translation>Could not keep the report&apos;s pages in %1: %2</translation>
    </message>
    <message>
        <source>O relatório tem %1 página(s); as páginas escolhidas (%2 a %3) não existem.</source>
        <comment>NO_SUCH_PAGES</comment>
        <translation>The report has %1 page(s); the pages chosen (%2 to %3) do not exist.</translation>
    </message>
    <message>
        <source>O cabeçalho e o rodapé não deixam espaço na página para as linhas do relatório.</source>
        <comment>NO_ROOM</comment>
        <translation>The header and the footer leave no room on the page for the report&apos;s lines.</translation>
    </message>
</context>
</TS>
