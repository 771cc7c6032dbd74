<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <comment>ReportPreview</comment>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <comment>Print</comment>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Salvar PDF</source>
        <comment>Save</comment>
        <translation>&amp;Guardar PDF</translation>
    </message>
    <message>
        <source>Primeira</source>
        <comment>FirstPage</comment>
        <translation>Primera</translation>
    </message>
    <message>
        <source>Anterior</source>
        <comment>PriorPage</comment>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Próxima</source>
        <comment>NextPage</comment>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Última</source>
        <comment>LastPage</comment>
        <translation>Última</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <comment>ZoomFit</comment>
        <translation>Página completa</translation>
    </message>
    <message>
        <source>Aumentar</source>
        <comment>ZoomIn</comment>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Diminuir</source>
        <comment>ZoomOut</comment>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <comment>Close</comment>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
</TS>
