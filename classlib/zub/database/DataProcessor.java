/* Transforms record data on its way into and out of a record file (a
 * cipher, for instance): processBlock puts the result of length bytes of
 * data from offset into out (its data and length) and returns out; decode
 * is true when reading. */
package zub.database;

import zub.util.ByteArray;

public interface DataProcessor {
    ByteArray processBlock(byte[] data, int offset, int length, boolean decode, ByteArray out);
}
