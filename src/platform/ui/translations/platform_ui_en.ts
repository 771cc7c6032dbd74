<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LayerTexts</name>
    <message>
        <source>A gravação falhou: o registro foi alterado ou excluído por outro usuário.</source>
        <comment>UPDATE_CONFLICT</comment>
        <translation>Update failed: the row was changed or deleted by another user.</translation>
    </message>
    <message>
        <source>A gravação falhou: %1 registros foram afetados em vez de um.</source>
        <comment>UPDATE_COUNT</comment>
        <translation>Update failed: %1 rows were affected instead of one.</translation>
    </message>
    <message>
        <source>'%1' não é uma hora válida.</source>
        <comment>INVALID_TIME</comment>
        <translation>'%1' is not a valid time.</translation>
    </message>
    <message>
        <source>'%1' não é um número válido.</source>
        <comment>INVALID_NUMBER</comment>
        <translation>'%1' is not a valid number.</translation>
    </message>
    <message>
        <source>'%1' não é uma data válida.</source>
        <comment>INVALID_DATETIME</comment>
        <translation>'%1' is not a valid date.</translation>
    </message>
    <message>
        <source>'%1' não é um valor válido.</source>
        <comment>INVALID_VALUE</comment>
        <translation>'%1' is not a valid value.</translation>
    </message>
    <message>
        <source>Há uma transação aberta fora do módulo: nada foi gravado, e a transação continua aberta como estava.</source>
        <comment>FOREIGN_TRANSACTION</comment>
        <translation>A transaction begun outside the module is open: nothing was saved, and the transaction stays open as it was.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados está fechada.</source>
        <comment>CONNECTION_CLOSED</comment>
        <translation>The connection to the database is closed.</translation>
    </message>
    <message>
        <source>Excluir o registro?</source>
        <comment>DELETE_RECORD</comment>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <comment>INVALID_DATE</comment>
        <translation>Invalid date: %1</translation>
    </message>
</context>
</TS>
