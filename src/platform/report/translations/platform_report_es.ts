<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PreviewWindow</name>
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
<context>
    <name>Report</name>
    <message>
        <source>Não foi possível imprimir: a impressora ou o arquivo não aceita gravação.</source>
        <comment>CANNOT_START</comment>
        <translation>No fue posible imprimir: la impresora o el archivo no acepta escritura.</translation>
    </message>
    <message>
        <source>A impressora não aceitou uma nova página.</source>
        <comment>NEW_PAGE</comment>
        <translation>La impresora no aceptó una nueva página.</translation>
    </message>
    <message>
        <source>A impressora não concluiu o trabalho de impressão.</source>
        <comment>NOT_FINISHED</comment>
        <translation>La impresora no concluyó el trabajo de impresión.</translation>
    </message>
    <message>
        <source>A impressão falhou e foi cancelada: %1</source>
        <comment>ABORTED</comment>
        <translation>La impresión falló y fue cancelada: %1</translation>
    </message>
    <message>
        <source>A impressão falhou e a impressora não permitiu cancelá-la; confira o que foi impresso: %1</source>
        <comment>NOT_ABORTED</comment>
        <translation>La impresión falló y la impresora no permitió cancelarla; revise lo que se imprimió: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <comment>CANNOT_WRITE</comment>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível guardar as páginas do relatório em %1: %2</source>
        <comment>SPOOL</comment>
        <translation>No fue posible guardar las páginas del informe en %1: %2</translation>
    </message>
    <message>
        <source>O relatório tem %1 página(s); as páginas escolhidas (%2 a %3) não existem.</source>
        <comment>NO_SUCH_PAGES</comment>
        <translation>El informe tiene %1 página(s); las páginas elegidas (%2 a %3) no existen.</translation>
    </message>
    <message>
        <source>O cabeçalho e o rodapé não deixam espaço na página para as linhas do relatório.</source>
        <comment>NO_ROOM</comment>
        <translation>El encabezado y el pie no dejan espacio en la página para las líneas del informe.</translation>
    </message>
</context>
</TS>
