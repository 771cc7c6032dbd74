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
</context>
</TS>
