<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>LayerTexts</name>
    <message>
        <source>A gravação falhou: o registro foi alterado ou excluído por outro usuário.</source>
        <comment>UPDATE_CONFLICT</comment>
        <translation>La grabación falló: el registro fue modificado o eliminado por otro usuario.</translation>
    </message>
    <message>
        <source>A gravação falhou: %1 registros foram afetados em vez de um.</source>
        <comment>UPDATE_COUNT</comment>
        <translation>La grabación falló: se afectaron %1 registros en lugar de uno.</translation>
    </message>
    <message>
        <source>'%1' não é uma hora válida.</source>
        <comment>INVALID_TIME</comment>
        <translation>'%1' no es una hora válida.</translation>
    </message>
    <message>
        <source>'%1' não é um número válido.</source>
        <comment>INVALID_NUMBER</comment>
        <translation>'%1' no es un número válido.</translation>
    </message>
    <message>
        <source>'%1' não é uma data válida.</source>
        <comment>INVALID_DATETIME</comment>
        <translation>'%1' no es una fecha válida.</translation>
    </message>
    <message>
        <source>'%1' não é um valor válido.</source>
        <comment>INVALID_VALUE</comment>
        <translation>'%1' no es un valor válido.</translation>
    </message>
    <message>
        <source>Há uma transação aberta fora do módulo: nada foi gravado, e a transação continua aberta como estava.</source>
        <comment>FOREIGN_TRANSACTION</comment>
        <translation>Hay una transacción abierta fuera del módulo: no se grabó nada, y la transacción sigue abierta como estaba.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados está fechada.</source>
        <comment>CONNECTION_CLOSED</comment>
        <translation>La conexión con la base de datos está cerrada.</translation>
    </message>
    <message>
        <source>Excluir o registro?</source>
        <comment>DELETE_RECORD</comment>
        <translation>¿Eliminar el registro?</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <comment>INVALID_DATE</comment>
        <translation>Fecha inválida: %1</translation>
    </message>
</context>
</TS>
