<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <comment>ReportPreview</comment>
        <translation>Preview</translation>
    </message>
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
</TS>
